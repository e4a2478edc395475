/*
 * Calculates the tax on pension costs and the yield tax for a fiscal year that may touch two
 * calendar years. SetupYearsAndRates fills in years and rates, SplitFiscalYear divides the year
 * into periods 1 and 2, and CalculateForm goes from premiums and deductions to the tax base and
 * both taxes. The shared base class does the split, calculation and storage, while CBlk021 and
 * CBlk021Gml supply their own rates and day factors. Whether period 1 has days decides which row
 * of a pair is used.
 */
#include "schedules/pensiontax/Blk021.h"

#include "data/BaseBokfData.h"
#include "data/BokfData.h"
#include "data/ClosingFileValues.h"
#include "schedules/framework/LedgerChecks.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/pensiontax/ConstantHandlerGammal.h"
#include "system/CacheFile.h"
#include "values/StrFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

namespace {

// The rows of period 1 that a fiscal year within one calendar year leaves out.
constexpr int kPeriod1Fields[] = {1000, 1010, 4002, 4008, 1080, 1092, 1100, 1120, 1280, 1360, 1410, 1420, -1};

// A rate of the compiled table: the fraction times 100, rounded half away from zero to 0.01.
CNum2 OldRate(int group, int year)
{
    CNum2 rate;
    // The table holds fractions and the form shows percentages, so 0.2426 becomes 24.26.
    rate.SetDouble(GetOldRatesTable().GetRate(group, year) * 100.0, false, 2);
    return rate;
}

// The stored members are read within the schedule's record.
class CMemberReader
{
public:
    // The end is an absolute file position, one past the last byte that may be read.
    CMemberReader(CPCacheFile& file, uint64_t end) : m_file(file), m_end(end) {}

    bool Number(CLong& value)
    {
        // The length is tested before reading, so a truncated record is refused without running
        // into the data that follows it.
        if (!Fits(12))
            return false;
        CInt read;
        ReadBinNumber(m_file, read);
        // A text that is not a number reads as empty.
        if (read.GetState() == INT_STATE_VALUE)
            value.SetValue(read.GetValue());
        else
            value.SetEmpty();
        return Within();
    }
    bool Date(CPDate& date)
    {
        if (!Fits(8))
            return false;
        ReadBinDate(m_file, date);
        return Within();
    }

private:
    // The item's length against the bytes left: a raw item of its fixed size, a text item by
    // its stored length, its 0 byte included.
    bool Fits(uint64_t rawSize)
    {
        const uint64_t at = m_file.GetPosition();
        if (at > m_end)
            return false;
        const uint64_t left = m_end - at;
        const int level = GetCurrentReadLevel();
        if (level >= 0 && level <= 8)
            return left >= rawSize;
        if (left < 2)
            return false;
        // Peeks at the length and seeks back, so the real read still starts at the item's first
        // byte.
        const unsigned length = m_file.ReadShort();
        m_file.Seek(static_cast<int64_t>(at), CFile::begin);
        // The 3 is the two length bytes plus the closing 0 byte: a text of length 5 needs 8 bytes.
        return m_file.IsOk() && uint64_t{length} + 3 <= left;
    }
    bool Within() const { return m_file.IsOk() && m_file.GetPosition() <= m_end; }

    CPCacheFile& m_file;
    uint64_t m_end;
};

} // namespace

// ---- what both forms share ----------------------------------------------------------------------

CFirstPensionCostForm::CFirstPensionCostForm(bool old) : m_old(old)
{
    const bool own = !old;
    if (own)
        DeclareFields({{500, F_ACCOUNT}, {550, F_ACCOUNT}});
    DeclareFields({{4010, F_TEXT5}, {4020, F_TEXT5}, {4030, F_TEXT5}, {4040, F_TEXT5}, {1002, F_TEXT20},
                   {4000, F_TEXT20}, {1004, F_TEXT20}, {1003, F_TEXT20}});
    // Group 1040 is the one CalculateForm tests before it replaces premiums, so the wage sums have
    // to be declared with it.
    DeclareFields({{1000, F_NUM0}, {4002, F_NUM0}, {1020, F_NUM0}, {1005, F_NUM0}}, 1040);
    DeclareFields({{1006, F_NUM2}, {4004, F_NUM2}, {1008, F_NUM2}, {1007, F_NUM2}});
    // The premiums are computed but may be typed over.
    DeclareFields({{1010, F_NUM0}, {4008, F_NUM0}, {1030, F_NUM0}, {1009, F_NUM0}}, 1040);
    DeclareFields({{1040, F_NUM0}, {1032, F_TEXT20}, {1050, F_NUM0}});
    if (own)
        DeclareFields({{5039, F_TEXT5}, {5037, F_TEXT5}});
    DeclareFields({{1080, F_NUM2}, {1092, F_INT}, {1094, F_NUM2}, {1090, F_NUM0}});
    if (own)
        DeclareFields({{5000, F_NUM2}, {5010, F_INT}, {5020, F_NUM2}, {5030, F_NUM0}});
    DeclareFields({
        {4050, F_TEXT5}, {4060, F_TEXT5}, {4070, F_TEXT5}, {4080, F_TEXT5}, {1034, F_TEXT20}, {1036, F_TEXT20},
        {1100, F_NUM0}, {1120, F_NUM0}, {1112, F_NUM2}, {1132, F_NUM2}, {1110, F_NUM0}, {1130, F_NUM0},
        {1140, F_NUM0}, {1160, F_NUM0}, {1114, F_NUM2}, {1134, F_NUM2}, {1150, F_NUM0}, {1170, F_NUM0},
        {1180, F_NUM0}, {1038, F_TEXT20}, {1190, F_NUM0}, {1200, F_NUM0}, {1210, F_NUM0}, {1220, F_NUM0},
        {1230, F_NUM0}, {1240, F_NUM0}, {1250, F_NUM0}, {1260, F_NUM0}, {1042, F_TEXT20}, {1270, F_NUM0},
        {4090, F_TEXT5}, {4100, F_TEXT5}, {1280, F_NUM0}, {1300, F_NUM0}, {1282, F_NUM2}, {1286, F_NUM2},
        {1284, F_NUM2}, {1288, F_NUM2}, {1290, F_NUM0}, {1310, F_NUM0}, {1320, F_NUM0}, {1330, F_NUM0},
        {1340, F_NUM0}, {1350, F_NUM0}, {1352, F_NUM0}, {4110, F_TEXT5}, {4120, F_TEXT5}, {1360, F_NUM0},
        {1380, F_NUM0}, {1362, F_NUM2}, {1364, F_NUM2}, {1370, F_NUM0}, {1390, F_NUM0}, {1400, F_NUM0},
    });
    if (own) {
        DeclareFields({{1510, F_NUM0}, {1520, F_NUM0}, {1530, F_NUM0}, {2010, F_TEXT200}, {2020, F_DATE},
                       {2030, F_TEXT20}, {2040, F_TEXT}, {2050, F_LONG}, {2060, F_LONG}, {1533, F_ACCOUNT},
                       {1537, F_ACCOUNT}});
    }
    DeclareFields({{4130, F_TEXT5}, {4140, F_TEXT5}, {1410, F_NUM0}, {1430, F_NUM0}, {1412, F_NUM2},
                   {1416, F_NUM2}, {1414, F_NUM2}, {1418, F_NUM2}});
    DeclareField(1420, F_INT, 1040);
    DeclareField(1440, F_INT, 1418);
    DeclareField(1450, F_NUM0);
    if (own)
        DeclareFields({{1540, F_NUM0}, {1550, F_NUM0}, {1560, F_NUM0}});
    DeclareField(1460, F_NUM0);
    // Gives the counts a defined value; at zero, CalculateForm treats neither period as in use.
    m_Period1Days.SetValue(0);
    m_Period2Days.SetValue(0);
}

void CFirstPensionCostForm::ExportTaxFields(int& count, std::vector<CString>& codes, std::vector<CNum0>& amounts)
{
    // Nothing is exported from this form, but the caller's containers are still emptied so that no
    // earlier result is left in them.
    count = 0;
    codes.clear();
    amounts.clear();
}

// The calendar years of the two periods. A fiscal year from 2004 into 2005 gives 2004 and 2005
// with spans set; one wholly within 2005 gives the same two years with spans clear, so the
// period-1 column still has a year to show.
CFirstPensionCostForm::Years CFirstPensionCostForm::PeriodYears()
{
    Years years;
    years.y2 = End().GetYear();
    years.y1 = Start().GetYear();
    years.spans = years.y1 != years.y2;
    if (!years.spans)
        years.y1 = years.y2 - 1;
    return years;
}

void CFirstPensionCostForm::SetYearTexts(const Years& years)
{
    const CString first = StrFormat("%d", years.y1);
    const CString second = StrFormat("%d", years.y2);
    // SetupYearsAndRates in CBlk021 reads fields 4050 and 4070 back to look up rates, so these
    // texts must be set before that.
    for (int id : {4010, 4020, 5039, 4050, 4060, 4090, 4110, 4130})
        SetText(id, first);
    for (int id : {4030, 4040, 5037, 4070, 4080, 4100, 4120, 4140})
        SetText(id, second);
}

CString CFirstPensionCostForm::YearText(int year) const
{
    // The old form writes the years with two digits.
    return m_old ? StrFormat("%02d", ((year % 100) + 100) % 100) : StrFormat("%d", year);
}

CPDate CFirstPensionCostForm::YearDate(int year, int month, int day) const
{
    // The old form's two-digit years stand for 1951 to 2050, whatever the user's setting for
    // typed two-digit years says.
    if (m_old) {
        // Adding 100 before the second remainder keeps the result within 0 to 99 for a negative
        // year too.
        const int yy = ((year % 100) + 100) % 100;
        // 50 becomes 2050 and 51 becomes 1951.
        year = yy <= 50 ? 2000 + yy : 1900 + yy;
    }
    CPDate date;
    date.SetDate(year, month, day);
    return date;
}

// Divides the fiscal year at the turn of the calendar year and derives the period texts and day
// counts from it. Period 2 is the part in the closing year; period 1 is the part before it, if
// there is one.
void CFirstPensionCostForm::SplitFiscalYear(const CPDate& first, const CPDate& last)
{
    const int y = last.GetYear();
    // Defaults that stand when a date is missing: no period 1 and a full year in period 2, which
    // the old form counts as 365 days even in a leap year.
    m_Period1Days.SetValue(0);
    m_Period2Days.SetValue(!m_old && ::IsLeapYear(y) ? 366 : 365);
    if (first.IsSet() && last.IsSet()) {
        if (first.GetYear() == y) {
            // A year within one calendar year belongs wholly to period 2, so period 1's dates are
            // emptied and its count stays 0.
            m_Period1Start = CPDate();
            m_Period1End = CPDate();
            m_Period2Start = first;
            m_Period2End = last;
            m_Period2Days = CBaseBokfData::FiscalYearDays(m_Period2Start, m_Period2End);
        } else if (first.GetYear() == y - 1) {
            // A year from July to June has period 1 from July to 31 December and period 2 from 1
            // January to June.
            m_Period1Start = first;
            m_Period1End = YearDate(y - 1, 12, 31);
            m_Period2Start = YearDate(y, 1, 1);
            m_Period2End = last;
            m_Period1Days = CBaseBokfData::FiscalYearDays(m_Period1Start, m_Period1End);
            m_Period2Days = CBaseBokfData::FiscalYearDays(m_Period2Start, m_Period2End);
        }
        const CString period1 = FormatPeriodText(DateText(m_Period1Start), DateText(m_Period1End));
        const CString period2 = FormatPeriodText(DateText(m_Period2Start), DateText(m_Period2End));
        const CString whole = FormatPeriodText(DateText(first), DateText(last));
        SetText(1002, period1);
        SetText(4000, period1);
        SetText(1004, period2);
        SetText(1003, period2);
        SetText(1032, whole);
        SetText(1038, whole);
        SetText(1034, period1);
        SetText(1036, period2);
        SetText(1042, DateText(first));
    } else {
        ClearPeriodTexts();
    }
    // The day counts of the yield-tax rows.
    const int days1 = m_Period1Days.GetValue();
    const int days2 = m_Period2Days.GetValue();
    if (m_old) {
        // With a period 1, the days of the whole fiscal year go into its row, because the yield
        // tax is calculated on one row only. Counts of 184 and 181 put 365 in field 1420 and 0 in
        // 1440.
        if (days1 > 0) {
            SetInt(1420, days1 + days2);
            SetInt(1440, 0);
        } else {
            SetInt(1420, days1);
            SetInt(1440, days2);
        }
    } else if (days1 > 0) {
        // The current form fills in a count only where the field is empty, so a typed one survives
        // a new split.
        if (I(1420).IsEmpty())
            SetInt(1420, days1 + days2);
    } else {
        if (I(1420).IsEmpty())
            SetInt(1420, days1);
        if (I(1440).IsEmpty())
            SetInt(1440, days2);
    }
    UpdateDayCounts();
}

void CFirstPensionCostForm::ClearPeriodTexts()
{
    const int y = End().GetYear();
    const CString year = YearText(y);
    // Gives "20050101-20051231" in the current form and "050101-051231" in the old one.
    const CString whole = year + "0101-" + year + "1231";
    Clear({1002, 4000, 1034});
    for (int id : {1004, 1003, 1032, 1036, 1038})
        SetText(id, whole);
}

// Recomputes the form from top to bottom. Later steps read fields set by earlier ones, so the
// order must be kept.
void CFirstPensionCostForm::CalculateForm(int group, int changedId)
{
    const bool p1 = m_Period1Days.GetState() == INT_STATE_VALUE && m_Period1Days.GetValue() > 0;
    const bool p2 = m_Period2Days.GetState() == INT_STATE_VALUE && m_Period2Days.GetValue() > 0;
    // The AMF premiums: only an edit of a wage sum (or the set-up) replaces a typed premium.
    if (group == 1040) {
        struct Premium
        {
            int wages, rate, premium;
            bool period;
        };
        for (const Premium& p : {Premium{1000, 1006, 1010, p1}, Premium{4002, 4004, 4008, p1},
                                 Premium{1020, 1008, 1030, p2}, Premium{1005, 1007, 1009, p2}}) {
            // An edited wage sum replaces its own premium alone; changed id 1040, passed at
            // set-up, replaces all four.
            if (changedId != p.wages && changedId != 1040)
                continue;
            // Wages of 200000 at 2.5 percent give a premium of 5000.
            if (p.period)
                SetRounded(p.premium, D(p.wages) * D(p.rate) / 100.0);
            else if (GetFieldState(p.premium) == FIELD_READONLY)
                SetEmpty(p.premium); // the row of a period the fiscal year does not touch
            else
                Set(p.premium, CNum0(0.0));
        }
    }
    // A negative id in the Sum lists below means that the field is subtracted.
    Set(1040, Sum({1010, 4008, 1030, 1009}));
    // The TGL deductions: employees x months x the amount per employee and month.
    SetRounded(1090, D(1080) * D(1092) * D(1094));
    if (!m_old)
        SetRounded(5030, D(5000) * D(5010) * D(5020));
    // The collective risk premiums of each period.
    auto premium = [this](int result, int base, int rate, bool period) {
        // A period without days gives zero, so its row adds nothing to the deductions.
        if (period)
            SetRounded(result, D(base) * D(rate) / 100.0);
        else
            Set(result, CNum0(0.0));
    };
    premium(1110, 1100, 1112, p1);
    premium(1130, 1120, 1132, p1);
    premium(1150, 1140, 1114, p2);
    premium(1170, 1160, 1134, p2);
    if (m_old)
        Set(1180, Sum({1050, -1090, -1110, -1130, -1150, -1170}));
    else
        Set(1180, Sum({1050, -1090, -5030, -1110, -1130, -1150, -1170}));
    // Has to come before the opening-balance deduction and the yield tax below, which read the
    // percentages that depend on the day counts.
    if (changedId == 1420 || changedId == 1440 || changedId == 1414 || changedId == 1418)
        DayFieldChanged(changedId);
    // The opening balance goes to the row of the period in which the fiscal year begins.
    if (changedId == 1270) {
        // Runs only when 1270 itself was edited, so an amount typed straight into 1280 or 1300 is
        // not overwritten by other edits.
        if (p1) {
            Set(1280, N(1270));
            Set(1300, CNum0(0.0));
        } else {
            Set(1300, N(1270));
            Set(1280, CNum0(0.0));
        }
    }
    if (p1) {
        // Two percentages in a row: a balance of 1000000 at 4 percent is 40000, and a share of 85
        // percent of that is 34000.
        SetRounded(1290, D(1280) * D(1282) / 100.0 * D(1284) / 100.0);
        Set(1310, CNum0(0.0));
    } else {
        SetRounded(1310, D(1300) * D(1286) / 100.0 * D(1288) / 100.0);
        Set(1290, CNum0(0.0));
    }
    Set(1330, Sum({1040, 1180, 1190, 1200, 1210, 1220, 1230, 1240, -1250, -1260, -1290, -1310, -1320}));
    // The deduction carried over from the year before comes off last, and may itself turn the base
    // negative.
    Set(1350, Sum({1330, -1340}));
    // A negative base is saved for the next year.
    if (N(1350) < CNum0(0.0)) {
        // With 1330 at -5000 and 1340 at 2000 the base is -7000, so 1352 gets 7000 and 1350
        // becomes empty. The amount must be copied before the field is emptied.
        Set(1352, CNum0::Negated(N(1350)));
        SetEmpty(1350);
    } else {
        SetEmpty(1352);
    }
    // An edit of one of these four row fields leaves typed period bases alone; any other edit
    // copies the base into its row again.
    if (changedId != 1410 && changedId != 1430 && changedId != 1360 && changedId != 1380) {
        if (N(1350).IsEmpty()) {
            SetEmpty(1360);
            SetEmpty(1380);
        } else if (p1) {
            // The whole base goes into one row, so a year spanning two calendar years is taxed at
            // the rate of the year in which it begins.
            Set(1360, N(1350));
            SetEmpty(1380);
        } else {
            Set(1380, N(1350));
            SetEmpty(1360);
        }
    }
    if (p1) {
        SetCut(1370, D(1360) * D(1362) / 100.0);
        Set(1390, CNum0(0.0));
    } else {
        SetCut(1390, D(1380) * D(1364) / 100.0);
        Set(1370, CNum0(0.0));
    }
    Set(1400, Sum({1370, 1390}));
    // The result is what CompareWithLedger sets against accounts 500 and 550.
    if (!m_old)
        Set(1530, Sum({1400, 1510, -1520}));
    // The yield tax: the base rounded down to whole hundreds, toward minus infinity.
    const int balance = p1 ? 1410 : 1430;
    const int interest = p1 ? 1412 : 1416;
    const int rate = p1 ? 1414 : 1418;
    // The first division takes the percentage, the second counts hundreds. A balance of 123456 at
    // 4 percent is 4938.24, or 49.38 hundreds, which gives 4900; -4938.24 would give -5000.
    SetCut(1460, std::floor(D(balance) * D(interest) / 100.0 / 100.0) * 100.0);
    SetCut(1450, D(1460) * D(rate) / 100.0);
    if (!m_old)
        Set(1560, Sum({1450, 1540, -1550}));
}

// Empties the form's own fields except the carried deduction and those the caller's test keeps.
// Ids below 1000, such as accounts 500 and 550, are outside the range and are not touched by the
// loop.
void CFirstPensionCostForm::ClearForNewYear(const std::function<bool(int)>& kept)
{
    CBlkData2::ClearAll();
    // The negative base saved for the next year becomes its deduction.
    CNum& deduction = N(1340);
    // Must happen before 1352 is emptied, or the saved amount would be lost.
    deduction = N(1352);
    deduction.OnValueChanged();
    SetEmpty(1352);
    // The period split stays; nothing is recalculated.
    for (int id : GetFieldMap().Keys())
        if (id >= 1000 && id < 30000 && id != 1340 && !kept(id))
            Clear(id);
}

bool CFirstPensionCostForm::WriteData(CPCacheFile& file)
{
    if (!CBlkData2::WriteData(file))
        return false;
    // ReadData expects this order: both day counts, both start dates, then both end dates.
    WriteBinLong(file, m_Period1Days);
    WriteBinLong(file, m_Period2Days);
    for (const CPDate* date : {&m_Period1Start, &m_Period2Start, &m_Period1End, &m_Period2End})
        WriteBinValue(file, *date);
    return file.IsOk();
}

bool CFirstPensionCostForm::ReadData(CPCacheFile& file)
{
    if (!CBlkData2::ReadData(file))
        return false;
    // The members lie within the schedule's record; one cut off fails the read.
    CMemberReader in(file, m_readEnd ? m_readEnd : file.GetLength());
    // Read into locals first, so a failed read leaves the period members as they were.
    CLong days1, days2;
    CPDate start1, start2, end1, end2;
    if (!in.Number(days1) || !in.Number(days2) || !in.Date(start1) || !in.Date(start2) || !in.Date(end1) ||
        !in.Date(end2))
        return false;
    m_Period1Days = days1;
    m_Period2Days = days2;
    m_Period1Start = start1;
    m_Period2Start = start2;
    m_Period1End = end1;
    m_Period2End = end2;
    // Called after the split is restored, because the day factors depend on the period-1 count.
    SetupYearsAndRates();
    return true;
}

// ---- "021" ------------------------------------------------------------------------------------------

CBlk021::CBlk021() : CFirstPensionCostForm(false)
{
    SetTypeIndex(34);
    // Two pairs: 500 and 550 belong to the tax on pension costs, 1533 and 1537 to the yield tax.
    SetAccountFields({500, 550, 1533, 1537});
}

void CBlk021::InitNew()
{
    CBlkData2::InitNew();
    InitPeriods();
    // Comes after the base set-up so that page 2 copies the header as it then stands.
    SyncPage2Header();
}

void CBlk021::InitFromClosingData()
{
    SetupYearsAndRates();
    ClearPeriodTexts();
    InitPeriods();
}

void CBlk021::InitPeriods()
{
    SetupYearsAndRates();
    SplitFiscalYear(Start(), End());
    // Needs the day count that SplitFiscalYear has just set.
    EnablePeriod1Fields(m_Period1Days.GetValue() > 0);
    // Passing 1040 as both group and changed id makes CalculateForm replace all four premiums.
    Calculate(1040, 1040);
}

void CBlk021::EnablePeriod1Fields(bool on)
{
    SetFieldsEnabled(kPeriod1Fields, on);
    // Rows that are switched off are also emptied, so that old amounts in 1010 or 4008 do not stay
    // in the sum in 1040.
    if (!on)
        for (const int* id = kPeriod1Fields; *id != -1; ++id)
            Clear(*id);
}

void CBlk021::SetupYearsAndRates()
{
    // A locked schedule keeps the years and rates it already has.
    if (IsLocked())
        return;
    const Years years = PeriodYears();
    SetYearTexts(years);
    const CPDate& first = Start();
    const CPDate& last = End();
    // Month counts are filled in only while 1092 is empty, so typed ones are left alone.
    if (I(1092).IsEmpty()) {
        if (years.spans) {
            // A year starting in July has 13 - 7 = 6 months in period 1; one ending in June then
            // has 6 in period 2.
            SetInt(1092, 13 - first.GetMonth());
            if (I(5010).IsEmpty())
                SetInt(5010, last.GetMonth());
        } else if (I(5010).IsEmpty()) {
            // May to December gives 12 - 5 + 1 = 8 months.
            SetInt(5010, last.GetMonth() - first.GetMonth() + 1);
        }
    }
    if (years.spans && !S(4050).IsEmpty())
        Set(1094, Rate(K_LONESKATTTGL, std::atoi(S(4050))));
    else
        SetEmpty(1094);
    if (!S(4070).IsEmpty())
        Set(5020, Rate(K_LONESKATTTGL, std::atoi(S(4070))));
    // The rows of each period; the AMF rates come from the compiled table, as the constants
    // table has none.
    struct PeriodRates
    {
        // Field ids, filled by position in the calls below. Two ids in the wrong order would
        // compile and put a rate in the wrong field.
        int amf, amfHigh, risk, riskHigh, adjustment, share, yieldInterest, yieldRate, tax;
    };
    auto setRates = [this](const PeriodRates& ids, int y) {
        Set(ids.amf, OldRate(0, y));
        Set(ids.amfHigh, OldRate(1, y));
        Set(ids.risk, Rate(K_LONESKATTSPP, y));
        Set(ids.riskHigh, Rate(K_LONESKATTSPPBAS, y));
        Set(ids.adjustment, Rate(K_LONESKATTAVKASTNING, y));
        // The full-year share, which UpdateDayFactors then scales by the number of days.
        Set(ids.share, CNum2(85.0));
        Set(ids.yieldInterest, Rate(K_LONESKATTAVKASTNING, y));
        Set(ids.yieldRate, Rate(K_LONESKATTAVKASTNING2, y));
        Set(ids.tax, Rate(K_LONESKATT, y));
    };
    if (years.spans)
        setRates({1006, 4004, 1112, 1132, 1282, 1284, 1412, 1414, 1362}, years.y1);
    else
        Clear({1006, 4004, 1112, 1132, 1282, 1284, 1412, 1414, 1362});
    setRates({1008, 1007, 1114, 1134, 1286, 1288, 1416, 1418, 1364}, years.y2);
    // Has to come last, since it replaces the full-year yield rates and shares just set with ones
    // scaled by days.
    UpdateDayFactors();
}

void CBlk021::UpdateDayFactors()
{
    const int length = PeriodHasLeapDay() ? 366 : 365;
    const bool p1 = m_Period1Days.GetValue() > 0;
    // One of the two factors is always zero, because the days of the whole fiscal year are counted
    // in one row. A short year of 181 days without a leap day has f2 = 181 / 365, which turns the
    // share of 85 into 42.15.
    const double f1 = p1 ? D(1420) / length : 0.0;
    const double f2 = p1 ? 0.0 : D(1440) / length;
    const Years years = PeriodYears();
    // Starts from the table's rate and not from the field, so repeated calls do not scale an
    // already scaled value.
    SetCutHundredths(1414, D(Rate(K_LONESKATTAVKASTNING2, years.y1)) * f1);
    SetCutHundredths(1284, 85.0 * f1);
    CNum& rate2 = N(1418);
    rate2.SetDouble(D(Rate(K_LONESKATTAVKASTNING2, years.y2)) * f2, false, 2);
    rate2.OnValueChanged();
    SetCutHundredths(1288, 85.0 * f2);
}

void CBlk021::Calculate(int group, int changedId)
{
    // Passes 0 for a full recalculation, -1 when a group is given without a field, and otherwise
    // the id of the edited field.
    VerifyAccounts(group == 0 && changedId == 0 ? 0 : changedId == 0 ? -1 : changedId);
    CalculateForm(group, changedId);
}

void CBlk021::AfterRead(int flag)
{
    // Older files kept the period-2 TGL count in the period-1 row.
    const int level = GetCurrentReadLevel();
    // Files up to level 22 are always candidates; those from 23 to 35 are only when the year has
    // no period 1.
    const bool move = level >= 0 && (level <= 22 || (level <= 35 && m_Period1Days.GetValue() == 0));
    // Nothing is moved onto a count already in 5000, or from an empty 1080.
    if (move && N(5000).IsEmpty() && !N(1080).IsEmpty()) {
        Set(5000, N(1080));
        SetEmpty(1080);
    }
    CPensionTaxSchedule::AfterRead(flag);
}

int CBlk021::CompareWithLedger(LedgerDifferences& out)
{
    int count = 0;
    // Each tax against its liability account, so that a booked proposal is not proposed again.
    for (const auto& [balance, result, amount] : {std::tuple{500, 550, 1530}, std::tuple{1533, 1537, 1560}}) {
        // The yield tax is compared only when both of its accounts are given.
        if (amount == 1560 && (Account(1533) == 0 || Account(1537) == 0))
            continue;
        // An amount in error is left out, so it never reaches the ledger comparison.
        if (N(amount).IsError())
            continue;
        CNum2 value;
        value = N(amount);
        CopyRowRecords(count, out, Account(balance), Account(result), value);
    }
    return count;
}

void CBlk021::AddClosingChecks(CCheckList* checks)
{
    GetScheduleHost().CheckPayrollTaxScheduleVariant(checks, this);
}

const unsigned char* CBlk021::GetLayoutSkipCodes(bool printer)
{
    // The page header nothing, page 1 code 101, page 2 and the footer nothing.
    static const unsigned char skips[] = {255, 101, 255, 255, 255, 0};
    return SkipCodesOr(printer, skips);
}

void CBlk021::SyncPage2Header()
{
    SetText(2010, m_company);
    SetDate(2020, m_closingDate);
    SetText(2030, m_scheduleNumber);
    // Without a usable page number the copy is left empty; otherwise page 2 shows the header's
    // number plus one, so 3 becomes 4.
    if (m_pageNumber.GetState() != INT_STATE_VALUE || m_pageNumber.GetValue() < 0)
        Clear(2050);
    else
        SetLong(2050, m_pageNumber.GetValue() + 1);
    if (m_account.GetState() == INT_STATE_VALUE)
        SetLong(2060, m_account.GetValue());
    else
        Clear(2060);
    SetText(2040, m_title);
}

void CBlk021::ClearAll()
{
    // The accounts and the page-2 header copies stay.
    ClearForNewYear([](int id) { return id == 1533 || id == 1537 || (id >= 2010 && id <= 2060); });
}

// ---- "021Gml" ---------------------------------------------------------------------------------------

CBlk021Gml::CBlk021Gml() : CFirstPensionCostForm(true)
{
    SetTypeIndex(86);
    // A virtual call from a constructor reaches this class's own version, which is the one wanted
    // here.
    SetupYearsAndRates();
    ClearPeriodTexts();
    // Until InitNew splits the year or ReadData restores a split, both periods count as in use.
    m_Period1Days.SetValue(365);
    m_Period2Days.SetValue(365);
}

void CBlk021Gml::InitNew()
{
    CBlkData2::InitNew();
    SetupYearsAndRates();
    // Follows the rate set-up and overwrites the day counts in 1420 and 1440, as the old form does
    // not keep typed ones.
    SplitFiscalYear(Start(), End());
    Calculate(1040, 1040);
}

void CBlk021Gml::SetupYearsAndRates()
{
    const Years years = PeriodYears();
    SetYearTexts(years);
    const CPDate& first = Start();
    // September to August is 8 - 9 + 1 + 12 = 12 months; without the added 12, a year that spans
    // two calendar years would come out as zero here.
    SetInt(1092, End().GetMonth() - first.GetMonth() + 1 + (years.spans ? 12 : 0));
    // The amount per employee and month depends on the year the fiscal year starts in; with no
    // start date it is 52.
    Set(1094, CNum2(first.IsSet() && first.GetYear() < 1999 ? 56.0 : 52.0));
    static constexpr int kPeriod1[] = {1006, 4004, 1112, 1132, 1282, 1284, 1412, 1414, 1362};
    static constexpr int kPeriod2[] = {1008, 1007, 1114, 1134, 1286, 1288, 1364, 1416, 1418};
    // The period-2 list has the tax rate 1364 ahead of the yield fields 1416 and 1418, so its
    // table groups are reordered to match. Changing one list means changing the other.
    static constexpr int kPeriod2Groups[] = {0, 1, 2, 3, 4, 5, 8, 6, 7};
    for (int i = 0; i < 9; ++i) {
        if (years.spans)
            Set(kPeriod1[i], OldRate(i, years.y1));
        else
            SetEmpty(kPeriod1[i]);
        Set(kPeriod2[i], OldRate(kPeriod2Groups[i], years.y2));
    }
    // Runs after the loop because it replaces the table values in 1414 and 1284, and the next call
    // those in 1418 and 1288.
    UpdateDayFactor(1420);
    UpdateDayFactor(1440);
}

void CBlk021Gml::UpdateDayFactor(int fieldId)
{
    auto rounded = [this](int id, double value) {
        CNum& field = N(id);
        field.SetDouble(value, false, 2);
        field.OnValueChanged();
    };
    switch (fieldId) {
    case 1420:
        // 365 days give 15 and 85; 181 days give 7.44 and 42.15.
        rounded(1414, D(1420) / 365.0 * 15.0);
        rounded(1284, D(1420) / 365.0 * 85.0);
        break;
    case 1440:
        rounded(1418, D(1440) / 365.0 * 15.0);
        rounded(1288, D(1440) / 365.0 * 85.0);
        break;
    // A rate typed by hand no longer follows from a day count, so the count is emptied.
    case 1414: Clear(1420); break;
    case 1418: Clear(1440); break;
    default: break;
    }
}

void CBlk021Gml::Calculate(int group, int changedId)
{
    // A full recalculation verifies the header account only if there is one, while an edit of that
    // field is verified even when it was emptied.
    if (group == 0 && changedId == 0) {
        if (GetAccount() != 0)
            VerifyAccountField(HDR_ACCOUNT);
    } else if (changedId == HDR_ACCOUNT) {
        VerifyAccountField(HDR_ACCOUNT);
    }
    CalculateForm(group, changedId);
}

const unsigned char* CBlk021Gml::GetLayoutSkipCodes(bool printer)
{
    static const unsigned char skips[] = {255, 101, 255, 0};
    return SkipCodesOr(printer, skips);
}

void CBlk021Gml::ClearAll()
{
    // No field is exempted, so of the ids from 1000 up to 30000 only the carried deduction in 1340
    // is left by the loop.
    ClearForNewYear([](int) { return false; });
}
