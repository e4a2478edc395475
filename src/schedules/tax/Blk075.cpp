/*
 * Works out deferred tax for three inventories and keeps a second page header in step with the
 * first. Section k (2, 3 or 4) owns the ids from k * 1000, and 4 - k is how many years it lies
 * before the closing's year, so ids, rates and titles all come from the same number.
 * InitFromClosingData sets rates and titles from the fiscal year dates, and Calculate then turns
 * rows into differences, a sum, a tax and the summary at 1010-1022. The methods that change header
 * values call the base class first and then CopyHeaderToPage2, which reads the members the base
 * has just updated.
 */
#include "schedules/tax/Blk075.h"

#include "data/BokfData.h"
#include "schedules/framework/FieldMap.h"
#include "schedules/tax/TaxStrings.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

namespace {

constexpr int RO = FIELD_READONLY;
constexpr int kBound = 99999999;
constexpr int kRows = 15;
// The inventories: two years before the closing's, the previous year, the closing's year.
constexpr int kSections[] = {2, 3, 4};

// The last id of each grid is its column 400 plus kRows - 1, for example 2400 + 14 = 2414, so a
// change of kRows must be carried over here by hand. GetGridDescriptor hands the table out without
// a count; the row of zeros marks its end.
constexpr BlkGridDescriptor kGrids[] = {
    {2100, 2414, 4, {2400, 0, 0}},
    {3100, 3414, 4, {3400, 0, 0}},
    {4100, 4414, 4, {4400, 0, 0}},
    {0, 0, 0, {0, 0, 0}},
};

bool CopiesToPage2(int id)
{
    switch (id) {
    case HDR_COMPANY:
    case HDR_CLOSING_DATE:
    case HDR_NUMBER:
    case HDR_TITLE:
    case HDR_PAGE:
    case HDR_ACCOUNT:
    case 70:
    case 80:
    case HDR_STATUS:
    case HDR_PREPARED_BY:
    case HDR_PREPARED_DATE: return true;
    default: return false;
    }
}

// An invalid date comes back unchanged, which DateText then shows as empty text. The clamping
// matters for 29 February, which has no counterpart one year earlier.
CPDate YearsEarlier(const CPDate& date, int years)
{
    if (!date.IsValid())
        return date;
    return CPDate::FromPartsClamped(date.GetYear() - years, date.GetMonth(), date.GetDay());
}

CString DateText(const CPDate& date)
{
    return date.IsValid() ? date.FormatDate(2, '-') : CString();
}

} // namespace

// Within a section, offsets 100-400 are the row columns (text, two amounts, their difference), 500
// the sum, 550 the rate and 600 the tax. The differences, sums and taxes are read-only because
// Calculate overwrites them; the rate can be edited.
CBlk075::CBlk075()
{
    SetTypeIndex(TYPE_DEFERRED_TAX);
    for (int k : kSections) {
        DeclareField({k * 1000, F_TEXT, 50, RO});
        for (int i = 0; i < kRows; ++i) {
            DeclareField({k * 1000 + 100 + i, F_TEXT, 20});
            DeclareField({k * 1000 + 200 + i, F_NUM2, kBound});
            DeclareField({k * 1000 + 300 + i, F_NUM2, kBound});
            DeclareField({k * 1000 + 400 + i, F_NUM2, 0, RO});
        }
        DeclareField({k * 1000 + 500, F_NUM2, 0, RO});
        DeclareField({k * 1000 + 550, F_NUM2, kBound});
        DeclareField({k * 1000 + 600, F_NUM2, 0, RO});
    }
    for (int id : {1000, 1001, 1002})
        DeclareField({id, F_TEXT, 50, RO});
    for (int id : {1010, 1011, 1012, 1020, 1021, 1022})
        DeclareField({id, F_NUM2, 0, RO});
    DeclareFields({
        {5000, F_TEXT, kBound, RO},
        {5020, F_DATE, kBound, RO},
        {5030, F_TEXT, 20, RO},
        {5040, F_TEXT, 50, RO},
        {5050, F_ACCOUNT, kBound, RO},
        {5060, F_ACCOUNT, 9999, RO},
        {5070, F_TEXT, kBound, RO},
        {5080, F_TEXT, 9999, RO},
        {5090, F_TEXT, 9999, RO},
        {5100, F_NUM0, 9999, RO},
        {5110, F_NUM0, 9999, RO},
    });
    L(5050).SetState(INT_STATE_EMPTY);
    L(5060).SetState(INT_STATE_EMPTY);
}

bool CBlk075::SetFieldText(int id, const char* text, int notify)
{
    const bool result = CTaxSchedule::SetFieldText(id, text, notify);
    // The copy must follow the base call, otherwise page 2 would repeat the old value. Without
    // notify no copy is made, and the caller has to see to it.
    if (notify && CopiesToPage2(id))
        CopyHeaderToPage2();
    return result;
}

void CBlk075::InitNew()
{
    CTaxSchedule::InitNew();
    SetSectionTitles();
    CopyHeaderToPage2();
}

const BlkGridDescriptor* CBlk075::GetGridDescriptor()
{
    return kGrids;
}

void CBlk075::SetScheduleNumber(const char* text)
{
    CTaxSchedule::SetScheduleNumber(text);
    CopyHeaderToPage2();
}

void CBlk075::InitFromClosingData()
{
    SetTaxRates();
    SetSectionTitles();
}

void CBlk075::ShowStatusText()
{
    CTaxSchedule::ShowStatusText();
    CopyHeaderToPage2();
}

// The limits are exclusive: 2008 gives 28.0, 2009 to 2012 give 26.3, and 2013 onwards gives 22.0.
CNum2 CBlk075::RateForYear(int year)
{
    if (year < 2009)
        return CNum2(28.0);
    if (year < 2013)
        return CNum2(26.3);
    return CNum2(22.0);
}

// A fiscal year starting in 2013 gives section 2 (2011) and section 3 (2012) 26.3 and section 4
// (2013) 22.0. Without a valid start the year counts as 0, so all three get 28.0. A rate typed
// into a field is overwritten.
void CBlk075::SetTaxRates()
{
    const CPDate& start = GetBokfData().m_FiscalYearStart;
    const int y = start.IsValid() ? start.GetYear() : 0;
    for (int k : kSections)
        Set(k * 1000 + 550, RateForYear(y - (4 - k)));
}

void CBlk075::SetSectionTitles()
{
    const CBokfData& data = GetBokfData();
    const CString inventory = LoadResString(IDS_TAX_INVENTORY_TITLE);
    const CString period = LoadResString(IDS_TAX_PERIOD);
    for (int k : kSections) {
        const CString from = DateText(YearsEarlier(data.m_FiscalYearStart, 4 - k));
        const CString to = DateText(YearsEarlier(data.m_FiscalYearEnd, 4 - k));
        S(k * 1000) = StrFormat(inventory, from, to);
        // Sections 2, 3 and 4 put their periods into the summary's captions 1000, 1001 and 1002.
        S(1000 + k - 2) = StrFormat(period, from, to);
    }
}

void CBlk075::CopyHeaderToPage2()
{
    S(5000) = m_company;
    Dt(5020) = m_closingDate;
    Dt(5020).OnValueChanged();
    S(5030) = m_scheduleNumber;
    // Page 2 shows the next number, so 7 becomes 8; a missing or negative page number leaves the
    // field empty instead of counting on from it.
    if (m_pageNumber.GetState() != INT_STATE_VALUE || m_pageNumber.GetValue() < 0)
        L(5050).SetState(INT_STATE_EMPTY);
    else
        L(5050).SetValue(m_pageNumber.GetValue() + 1);
    if (m_account.GetState() == INT_STATE_VALUE)
        L(5060).SetValue(m_account.GetValue());
    else
        L(5060).SetState(INT_STATE_EMPTY);
    S(5040) = m_title;
    S(5090) = FormatBalanceCaption(GetBokfData().m_FiscalYearEnd);
    S(5080) = FormatBalanceCaption(GetBokfData().m_PrevYearEnd);
    S(5070) = m_statusText;
}

void CBlk075::Calculate(int option, int changedId)
{
    // The account is checked only when it was itself changed or when everything is calculated
    // (both arguments 0), not on each edit of an amount.
    if (changedId == HDR_ACCOUNT || (option == 0 && changedId == 0))
        VerifyAccountField(HDR_ACCOUNT);
    for (int k : kSections) {
        const int base = k * 1000;
        CNum2 sum(0.0);
        for (int i = 0; i < kRows; ++i) {
            CNum2 difference;
            CNum::Subtract(N(base + 200 + i), N(base + 300 + i), difference);
            Set(base + 400 + i, difference);
            CNum::Add(sum, difference, sum);
        }
        Set(base + 500, sum);
        CNum2 tax;
        // A sum of 1000.00 at the rate 26.3 gives 263.00. A product that the amount cannot hold
        // becomes an error.
        if (!tax.SetDouble(N(base + 500).AsDouble() * N(base + 550).AsDouble() * 0.01, false, 2))
            tax.SetError();
        // The product is formed from plain doubles, which carry no error state, so an error in the
        // sum or the rate has to be passed on to the tax explicitly.
        if (N(base + 500).IsError() || N(base + 550).IsError())
            tax.SetError();
        Set(base + 600, tax);
    }
    Set(1010, N(2600));
    Set(1011, N(3600));
    Set(1012, N(4600));
    // The oldest year has no earlier one to compare with, so its change stays empty. Taxes of 100,
    // 150 and 120 give 50 in 1021 and -30 in 1022.
    Clear({1020});
    Set(1021, CNum2::Minus(N(3600), N(2600)));
    Set(1022, CNum2::Minus(N(4600), N(3600)));
}

void CBlk075::ClearAll()
{
    CTaxSchedule::ClearAll();
    // The computed fields are emptied here one by one; the rates at offset 550 are not among them.
    for (int k : kSections) {
        for (int i = 0; i < kRows; ++i)
            Clear({k * 1000 + 400 + i});
        Clear({k * 1000 + 500, k * 1000 + 600});
    }
    Clear({1010, 1011, 1012, 1020, 1021, 1022});
}
