/*
 * Keeps seven yearly reserves in a table, one column per provision year with a provision row and
 * six reversal rows, and derives from it the largest provision and the possible reversals.
 * AttachToClosing sets years, accounts and locks, and must run before Calculate does anything.
 * Calculate works on the table and then calls FetchResultAndAdjustments, which reads the ledger
 * and neighbouring schedules and starts one second pass with the new figures. CompareWithLedger
 * turns the outcome into proposed entries. OnLoaded adapts older layouts, and ClearAll moves the
 * table on by one year.
 */
#include "schedules/tax/Blk060.h"

#include "data/BokfData.h"
#include "data/ClosingFileValues.h"
#include "data/KontoBuf.h"
#include "data/KontoHanterare.h"
#include "schedules/balances/RuleDate2013.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/FieldMap.h"
#include "schedules/framework/LedgerChecks.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleDocument.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/pensiontax/PensionTaxShared.h"
#include "schedules/tax/Blk015.h"
#include "schedules/tax/TaxStrings.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cstdlib>

namespace {

constexpr int RO = FIELD_READONLY;
constexpr int kWideBound = 999999999;

// The ids follow no common step from column to column, so they are looked up here. Columns are
// numbered from 1 elsewhere, hence the index c - 1.
struct ReserveColumn
{
    int year;
    int account;
    // The provision row; the reversal rows follow it.
    int rows;
    int remaining;
    int lastYear;
};
// Oldest first; the seventh column is this year's.
constexpr ReserveColumn kColumns[7] = {
    {10027, 15100, 11080, 15080, 11006}, {10021, 15110, 11020, 15000, 11000}, {10022, 15120, 11030, 15010, 11001},
    {10023, 15130, 11040, 15030, 11002}, {10024, 15140, 11050, 15040, 11003}, {10025, 15150, 11060, 15050, 11004},
    {10026, 15160, 14000, 15060, 11005},
};

constexpr int kAccountFields[] = {910, 920, 12000, 12010};

bool IsEubas97Chart()
{
    return GetBokfData().m_ChartType == 2;
}

int ClosingDateYear()
{
    // An invalid closing date gives year 0.
    const CPDate& date = GetBokfData().m_PeriodEnd;
    return date.IsValid() ? date.GetYear() : 0;
}

} // namespace

// Row 0 is the provision and rows 1 to 6 are the reversals: column 3, row 4 is 11030 + 4 = 11034.
int CBlk060::Cell(int column, int row)
{
    return kColumns[column - 1].rows + row;
}

// The year before this year's column, which is base + 1. A closing in 2013 under the later rule
// has base 2012 and puts 2013 in column 7; under the earlier rule a closing in 2010 puts 2011
// there.
int CBlk060::ReserveBaseYear()
{
    return ClosingDateYear() - (IsDateFrom20130131() ? 1 : 0);
}

// Up to 2012 the numbers run in a cycle of twenty, so 2009 gives 2110 and 2012 gives 2113. After
// that the last digit follows the year: 2013 gives 2123, 2019 gives 2129, and 2020 goes back to
// 2120.
int CBlk060::ReserveAccountForYear(int year)
{
    if (year <= 2012)
        return (year - 1989) % 20 + 2110;
    const int account = year + 110;
    return account > 2129 ? account - 10 : account;
}

CBlk060::CBlk060()
{
    SetTypeIndex(TYPE_TAX_ALLOCATION_RESERVES);
    DeclareFields({
        {12000, F_ACCOUNT},
        {12010, F_ACCOUNT},
        {10018, F_NUM0, 0, RO},
        {10019, F_NUM0, 0, RO},
        {10020, F_NUM0},
        {910, F_ACCOUNT, 9999},
        {920, F_ACCOUNT, 9999},
        {10007, F_NUM0, 0, RO},
        {3104, F_TEXT, 10},
        {10009, F_NUM0},
        {3103, F_TEXT, 10},
        {10011, F_NUM0},
        {3500, F_TEXT, 10},
        {3502, F_NUM0, kWideBound, RO},
        {3102, F_TEXT, 10},
        {10013, F_NUM0},
        {3510, F_NUM0, kWideBound},
        {10014, F_NUM0, 0, RO},
        {13000, F_NUM2},
        {10015, F_NUM0, 0, RO},
        {10016, F_NUM0, 0, RO},
        {10017, F_NUM0},
        {15090, F_YESNO},
        {10006, F_NUM0},
        {15070, F_NUM0},
    });
    // The buttons are registered as amounts that hold nothing.
    for (int id : {10008, 10010, 3501, 10012})
        DeclareField({id, F_NUM0});
    for (const ReserveColumn& c : kColumns) {
        DeclareField({c.year, F_YEAR, 50, RO});
        DeclareField({c.account, F_ACCOUNT, 50});
        for (int r = 0; r <= 6; ++r)
            DeclareField({c.rows + r, F_NUM0});
        DeclareField({c.remaining, F_NUM0, 0, RO});
        DeclareField({c.lastYear, F_YEAR, 50, RO});
    }
    for (int r = 0; r <= 6; ++r)
        DeclareField({11010 + r, F_TEXT, 50, RO});
    for (int id = 10032; id <= 10067; ++id)
        DeclareField({id, F_NUM0});
    for (int id = 11070; id <= 11075; ++id)
        DeclareField({id, F_NUM0});
}

void CBlk060::AttachToClosing(CBlkCollection* collection, int instance)
{
    CTaxSchedule::AttachToClosing(collection, instance);
    const int level = GetCurrentReadLevel();
    SetUpYearsAndCells();
    // Level -1 counts as the current format. Files up to level 37 have the old row layout;
    // m_oldRoll remembers this for ClearAll even after OnLoaded has set m_currentLayout.
    m_currentLayout = level == -1 || level >= 38;
    m_oldRoll = !m_currentLayout;
    // The rate goes by the year after the closing, so a closing in 2001 already gets 25.
    Set(13000, CNum2(ClosingDateYear() + 1 >= 2002 ? 25.0 : 20.0));
    B(15090).SetValue(level == -1 || level > 88 ? 1 : 0);
    if (IsEubas97Chart()) {
        const int year = ClosingDateYear();
        // Column 7 gets the account of the closing year and column 1 that of six years before: for
        // 2013, base accounts 2123 and 2128.
        for (int c = 1; c <= 7; ++c)
            L(kColumns[c - 1].account)
                .SetValue(GetKontoHanterare().FindAccountByBaseAccount(ReserveAccountForYear(year - 7 + c)));
    }
    if (level == -1)
        Set(3510, CBlk015::FindUnusedDeficit(collection));
    // Calculate and InitNew do nothing substantial until this is set, so the years, rate and
    // accounts are in place before the first calculation.
    m_attached = true;
    ApplyBalanceSource();
}

void CBlk060::InitNew()
{
    CTaxSchedule::InitNew();
    if (!m_attached)
        return;
    OnButton(10006);
    SetUpYearsAndCells();
    Calculate(0, 0);
}

// These are the two year rows, which SetUpYearsAndCells derives from the closing date.
bool CBlk060::SkipStoredField(int id)
{
    return (id >= 10021 && id <= 10027) || (id >= 11000 && id <= 11006);
}

// ---- years, labels and cells ---------------------------------------------------------------------

void CBlk060::SetLocked(int id, bool locked)
{
    const CIDOTabEntry* entry = FindFieldEntry(id);
    // The field is switched only when its state differs from the one wanted; an unknown id is
    // ignored.
    if (entry && (entry->flags != 0) != locked)
        SetFieldEnabled(id, !locked);
}

void CBlk060::SetUpYearsAndCells()
{
    const int a = ReserveBaseYear();
    for (int c = 1; c <= 7; ++c) {
        Y(kColumns[c - 1].year).SetValue(a - 6 + c);
        // The last year for reversal is six years after the column's own: with base 2012, column 1
        // is 2007 and ends in 2013.
        Y(kColumns[c - 1].lastYear).SetValue(a + c);
    }
    SetRowLabels();
    // A reversal comes after its provision: the cells of earlier years stay empty.
    for (int c = 2; c <= 7; ++c)
        for (int r = 1; r < c; ++r) {
            SetLocked(Cell(c, r), true);
            N(Cell(c, r)).SetEmpty();
        }
    SetLocked(14000, true);
    ApplyBalanceSource();
}

void CBlk060::SetRowLabels()
{
    const int a = ReserveBaseYear();
    S(11010) = LoadResString(IDS_TAX_RESERVE_PROVISIONS);
    const CString pattern =
        LoadResString(IsDateFrom20130131() ? IDS_TAX_RESERVE_REVERSED : IDS_TAX_RESERVE_REVERSED_TAX_YEAR);
    for (int r = 1; r <= 6; ++r)
        S(11010 + r) = StrFormat(pattern, a - 5 + r);
}

void CBlk060::ApplyBalanceSource()
{
    const bool fromAccounts = B(15090).IsSet();
    // The two sources exclude each other: either the accounts are open and the provisions locked,
    // or the other way round. 14000 stays locked in both cases, since Calculate copies it from
    // 10017.
    for (int c = 1; c <= 6; ++c)
        SetLocked(Cell(c, 0), fromAccounts);
    for (const ReserveColumn& c : kColumns)
        SetLocked(c.account, !fromAccounts);
    SetLocked(14000, true);
    UpdateProvisionsFromAccounts();
    if (m_pDocument)
        m_pDocument->RedrawAllViews();
}

void CBlk060::UpdateProvisionsFromAccounts()
{
    if (!B(15090).IsSet())
        return;
    for (int c = 1; c <= 7; ++c) {
        const int account = Account(kColumns[c - 1].account);
        // A missing or unknown account gives zero, so the balance of an account chosen before does
        // not linger in the cell.
        if (account != 0 && GetKontoHanterare().AccountExists(account))
            N(Cell(c, 0)).RoundToUnits(GetAccountBookBalance(account));
        else
            Set(Cell(c, 0), CNum0(0.0));
    }
}

// ---- the calculation -----------------------------------------------------------------------------

CNum0 CBlk060::RemainingBeforeThisYear(int column)
{
    CNum0 rest = N(Cell(column, 0));
    for (int r = column; r <= 5; ++r)
        CNum::Subtract(rest, N(Cell(column, r)), rest);
    return rest;
}

void CBlk060::Calculate(int all, int changedId)
{
    if (!m_attached)
        return;
    const int b = changedId;
    // A caller passing -99 can have a change to 3510 calculated without the deficit being
    // distributed again.
    if (b == 3510 && all != -99)
        CBlk015::DistributeUnusedDeficit(N(3510), m_pCollection);
    if (all == 0 && b == 0) {
        for (int id : kAccountFields)
            if (Account(id) != 0)
                VerifyAccountField(id);
    } else {
        for (int id : kAccountFields)
            if (b == id)
                VerifyAccountField(id);
        if (b == 15090)
            ApplyBalanceSource();
    }
    // Must come before the sums, which read the provision cells. It also writes column 7, which
    // 10017 replaces further down.
    UpdateProvisionsFromAccounts();
    // The basis and the maximum provision.
    Set(10014, SumFields(*this, {10007, -10009, 10011, 10013, 3502, -3510}));
    if (N(10014) > CNum0(0.0)) {
        Set(10015, N(10014));
        CNum0 maximum;
        // Cut to whole units: 25 percent of 100001 is 25000.25 and gives 25000. A basis of zero or
        // less gives no provision.
        maximum.SetFromDoubleTruncated(N(13000).AsDouble() / 100.0 * N(10014).AsDouble());
        Set(10016, maximum);
    } else {
        Set(10015, CNum0(0.0));
        Set(10016, CNum0(0.0));
    }
    Set(14000, N(10017));
    // This year's reversal: typed, it is spread over the reserves oldest first; otherwise it
    // is what row 6 holds.
    if (b == 10020) {
        // If 50000 is typed and the first three reserves have 30000, 0 and 40000 left, their cells
        // become 30000, 0 and 20000, and the later ones zero.
        CNum0 left = N(10020);
        for (int c = 1; c <= 6; ++c) {
            const CNum0 rest = RemainingBeforeThisYear(c);
            CNum& cell = N(Cell(c, 6));
            if (rest > CNum0(0.0)) {
                if (left >= rest) {
                    cell = rest;
                    CNum::Subtract(left, rest, left);
                } else {
                    cell = left;
                    left = CNum0(0.0);
                }
            } else {
                cell = CNum0(0.0);
            }
        }
    } else if (b != 0) {
        // With no changed field 10020 is left alone, which matters for the second pass: it always
        // comes with id 0.
        CNum0 sum(0.0);
        for (int c = 1; c <= 7; ++c)
            CNum::Add(sum, N(Cell(c, 6)), sum);
        Set(10020, sum);
    }
    CNum0 rowSums[7];
    for (int r = 0; r <= 6; ++r) {
        rowSums[r] = CNum0(0.0);
        for (int c = 1; c <= 7; ++c)
            CNum::Add(rowSums[r], N(Cell(c, r)), rowSums[r]);
    }
    for (int c = 1; c <= 6; ++c) {
        CNum0 rest = N(Cell(c, 0));
        for (int r = c; r <= 6; ++r)
            CNum::Subtract(rest, N(Cell(c, r)), rest);
        // More reversed than provided is shown as an error in the remaining amount, not as a
        // negative figure.
        if (rest < CNum0(0.0))
            rest.SetError();
        Set(kColumns[c - 1].remaining, rest);
    }
    Set(15060, N(14000));
    // The highest possible reversal: the earlier years' provisions less their reversals of
    // earlier years.
    CNum0 highest;
    // This year's provision is taken out, since it cannot be reversed yet. Row 6 is not subtracted
    // because it is the reversal being limited; in the old layout, with reversals one row higher,
    // this year's is row 5.
    CNum::Subtract(rowSums[0], N(14000), highest);
    for (int r = 1; r <= (m_currentLayout ? 5 : 4); ++r)
        CNum::Subtract(highest, rowSums[r], highest);
    if (highest < CNum0(0.0))
        highest = CNum0(0.0);
    Set(10019, highest);
    const CBlkIntE& lastOfOldest = Y(kColumns[0].lastYear);
    // When the oldest reserve reaches its last year, what is left of it has to be reversed now,
    // and 10018 shows that amount.
    if (lastOfOldest.GetState() == INT_STATE_VALUE && lastOfOldest.GetValue() == ReserveBaseYear() + 1) {
        CNum0 forced = RemainingBeforeThisYear(1);
        if (forced < CNum0(0.0))
            forced.SetError();
        Set(10018, forced);
    }
    if (N(10020) > N(10019))
        Set(10020, N(10019));
    // The fetch ends by calling Calculate with 10007, and this test stops the two from calling
    // each other without end.
    if (all != 10007)
        FetchResultAndAdjustments();
}

void CBlk060::FetchResultAndAdjustments()
{
    const CBlkCollection* collection = m_pCollection;
    CKontoBuf accounts;
    accounts.Fill();
    CNum2 result, reversals;
    // The two formulas split the result accounts so that 8811 to 8819 can be evaluated separately.
    // Their sum is negated and cut to whole units for 10007.
    accounts.EvaluateFormula("B!3000..8810,8820..8899", result, 0, nullptr);
    accounts.EvaluateFormula("B!8811..8819", reversals, -1, nullptr);
    CNum2 booked;
    CNum::Add(result, reversals, booked);
    CNum::Negate(booked, booked);
    N(10007).TruncateToUnits(booked);
    auto supplier = [&](int type) { return dynamic_cast<CTaxAdjustmentSupplier*>(FirstSchedule(type, collection)); };
    const int supplied[2][2] = {{10009, TYPE_INCOME_TYPES}, {10011, TYPE_COST_TYPES}};
    for (const auto& s : supplied) {
        // When the schedule exists, its total replaces the typed amount and the field is locked.
        // Without one the typed amount stays and the field is opened. A schedule that is not a
        // supplier counts as an amount without value.
        CBlkData2* first = FirstSchedule(s[1], collection);
        if (first) {
            CTaxAdjustmentSupplier* source = supplier(s[1]);
            N(s[0]).RoundToUnits(source ? source->GetScheduleTotal() : CNum2());
        }
        SetLocked(s[0], first != nullptr);
    }
    // INK3 is read only for company form 2 and only if such a schedule exists; otherwise the
    // amount comes from INK2S.
    const int adjustmentType =
        CompanyFormCode() == 2 && CountTaxSchedules(TYPE_INK3, collection) > 0 ? TYPE_INK3 : TYPE_INK2S;
    if (CountTaxSchedules(adjustmentType, collection) > 0) {
        N(10013).RoundToUnits(ReadScheduleAmount(adjustmentType, 10193, collection));
        SetLocked(10013, true);
    } else {
        SetLocked(10013, false);
    }
    if (CountTaxSchedules(TYPE_STANDARD_INCOME, collection) > 0)
        N(3502).RoundToUnits(ReadScheduleAmount(TYPE_STANDARD_INCOME, 1320, collection));
    SetModified();
    // The second pass brings the fetched figures into the basis, the maximum and the limits, which
    // the first pass worked out from the old ones.
    Calculate(10007, 0);
}

// ---- the ledger ----------------------------------------------------------------------------------

int CBlk060::CompareWithLedger(LedgerDifferences& out)
{
    CKontoHanterare& chart = GetKontoHanterare();
    const int before = static_cast<int>(out.size());
    const int debit = Account(12000);
    const int credit = Account(12010);
    // Nothing is proposed for the reversal unless there is an amount and both accounts are filled
    // in.
    if (N(10020) != CNum0(0.0) && debit != 0 && credit != 0) {
        CNum2 reversal;
        reversal.RoundToHundredths(N(10020));
        CNum2 booked;
        CNum::Add(chart.GetBookBalance(credit), reversal, booked);
        CNum2 closing;
        CNum::Negate(chart.GetClosingBalance(credit, false), closing);
        if (booked != closing) {
            CNum2 balance = GetAccountBalance(debit);
            CNum2 magnitude;
            if (balance < CNum2(0.0))
                CNum::Negate(balance, magnitude);
            else
                magnitude = balance;
            CNum2 amount;
            // The debit entry is held to the size of the account's balance: a balance of -30000
            // against a reversal of 50000 gives 30000.
            amount.RoundToHundredths(magnitude < N(10020) ? magnitude : CNum2(N(10020)));
            AppendLedgerDifference(out, debit, amount, 1);
            AppendLedgerDifference(out, credit, reversal, 2);
        }
    }
    const int provision = Account(910);
    if (provision != 0 && chart.AccountExists(provision)) {
        CNum2 difference;
        difference.RoundToHundredths(N(10017));
        // Provisions stand in the ledger with a minus sign, so adding compares them: 50000 in
        // 10017 and a balance of -20000 leave 30000 to book, while -50000 leaves nothing.
        CNum::Add(difference, chart.GetClosingBalance(provision, false), difference);
        if (difference != CNum2(0.0)) {
            const bool positive = difference > CNum2(0.0);
            AppendLedgerDifference(out, provision, difference, positive ? 2 : 1);
            AppendLedgerDifference(out, Account(920), difference, positive ? 1 : 2);
        }
    }
    // Only the entries added here are counted, as the list may hold others already.
    return static_cast<int>(out.size()) - before;
}

void CBlk060::AddClosingChecks(CCheckList* checks)
{
    CScheduleHost& host = GetScheduleHost();
    host.AddScheduleBalanceDifferenceCheck(checks, this);
    host.CheckTaxAllocationReserveAmounts(checks, this);
}

// ---- buttons, focus and the schedules around ----------------------------------------------------

int CBlk060::OnButton(int controlId)
{
    int type = 0;
    switch (controlId) {
    case 10008: type = TYPE_INCOME_TYPES; break;
    case 10010: type = TYPE_COST_TYPES; break;
    case 3501: type = TYPE_STANDARD_INCOME; break;
    case 10012: type = CompanyFormCode() == 2 ? TYPE_INK3 : TYPE_INK2S; break;
    default: break;
    }
    // A schedule is opened only if the closing has one. Ids outside the switch, such as the 10006
    // sent by InitNew, just recalculate.
    if (type != 0 && CountTaxSchedules(type, m_pCollection) > 0 && m_pCollection)
        m_pCollection->OpenBlock(type, 0);
    Calculate(0, 0);
    return 1;
}

void CBlk060::OnFieldFocused(int id)
{
    for (int field : kAccountFields) {
        if (id != field)
            continue;
        const int account = Account(field);
        if (account != 0 && !GetScheduleHost().SetTrackedAccount(account))
            GetScheduleContext().pendingTrackedAccount = account;
    }
}

void CBlk060::OnScheduleRemoved(int type, int /*instance*/)
{
    static constexpr int kTaken[][3] = {
        {TYPE_INK2S, 10013, 3102},
        {TYPE_INK4S, 10013, 3102},
        {TYPE_INK3, 10013, 3102},
        {TYPE_INCOME_TYPES, 10009, 3104},
        {TYPE_COST_TYPES, 10011, 3103},
        {TYPE_STANDARD_INCOME, 3502, 3500},
    };
    // 10013 has three possible sources, so it may be emptied and opened for typing only when none
    // of them is left.
    auto noneLeft = [&](int fieldId) {
        for (const auto& t : kTaken)
            if (t[1] == fieldId && CountTaxSchedules(t[0], m_pCollection) > 0)
                return false;
        return true;
    };
    for (const auto& t : kTaken)
        if (type == t[0] && noneLeft(t[1])) {
            N(t[1]).SetEmpty();
            S(t[2]).Empty();
            SetLocked(t[1], false);
        }
}

// ---- older formats and the next year -------------------------------------------------------------

void CBlk060::AfterRead(int flag)
{
    // The cells locked at construction follow the stored choice of the provision row's source.
    ApplyBalanceSource();
    CTaxSchedule::AfterRead(flag);
}

void CBlk060::OnLoaded()
{
    // Runs before the level is tested, so it applies to new closings as well.
    CBlk015::DistributeDeficitOfOldFile(m_pCollection);
    const int level = GetCurrentReadLevel();
    if (level < 0)
        return;
    if (level <= 37 && !GetScheduleHost().IsReadingBasisOfNewClosing()) {
        // The old layout kept each column's reversals one row higher.
        for (int c = 2; c <= 6; ++c) {
            // The rows are moved from the bottom up so that no value is overwritten before it is
            // copied: in column 3, row 4 goes to 5, then 3 to 4, then 2 to 3. The rows above the
            // first open cell are then emptied.
            for (int r = 5; r >= c; --r)
                Set(Cell(c, r), N(Cell(c, r - 1)));
            for (int r = 1; r < c; ++r)
                N(Cell(c, r)).SetEmpty();
        }
        N(Cell(6, 5)).SetEmpty();
        SetRowLabels();
        m_currentLayout = true;
    }
    if (level <= 88) {
        // Files up to this level keep their stored provisions: with the choice off,
        // UpdateProvisionsFromAccounts returns without touching them.
        B(15090).SetValue(0);
        Calculate(0, 0);
    }
}

void CBlk060::ClearAll()
{
    CTaxSchedule::ClearAll();
    if (!m_oldRoll) {
        // Going from left to right, each column is read before it is overwritten.
        for (int c = 1; c <= 6; ++c)
            Set(Cell(c, 0), N(Cell(c + 1, 0)));
        // The reversals move one column left and one row up.
        for (int c = 1; c <= 5; ++c)
            for (int r = c; r <= 5; ++r)
                Set(Cell(c, r), N(Cell(c + 1, r + 1)));
        // Last year's row 6 has now become row 5, so row 6 is free for the new year's reversal,
        // and column 7 for its provision.
        for (int c = 1; c <= 7; ++c)
            N(Cell(c, 6)).SetEmpty();
        for (int r = 0; r <= 5; ++r)
            N(Cell(7, r)).SetEmpty();
        Y(11006).SetState(INT_STATE_EMPTY);
        N(15080).SetEmpty();
        for (int c = 1; c <= 6; ++c) {
            CBlkLong& target = L(kColumns[c - 1].account);
            const CBlkLong& source = L(kColumns[c].account);
            // The state is carried along, so that a column without an account does not inherit the
            // one that stood there before.
            if (source.GetState() == INT_STATE_VALUE)
                target.SetValue(source.GetValue());
            else
                target.SetState(INT_STATE_EMPTY);
        }
        if (IsEubas97Chart())
            L(15160).SetValue(GetKontoHanterare().FindAccountByBaseAccount(ReserveAccountForYear(ClosingDateYear())));
    } else {
        // In the old layout the reversals already stand one row higher, so moving them one column
        // left is enough.
        for (int c = 1; c <= 6; ++c)
            for (int r = 0; r <= 5; ++r)
                Set(Cell(c, r), N(Cell(c + 1, r)));
    }
    Clear({10015, 10016, 10017, 10020, 10007, 10014});
    for (int id : kAccountFields)
        L(id).SetState(INT_STATE_EMPTY);
    for (int c = 2; c <= 7; ++c)
        Y(kColumns[c - 1].lastYear).SetState(INT_STATE_EMPTY);
    Clear({15000, 15010, 15030, 15040, 15050, 15060});
    for (int id : {3104, 3103, 3500, 3102})
        S(id).Empty();
    // The loss carried forward is emptied here without passing it on.
    Clear({10009, 10011, 10006, 10008, 10010, 3502, 10013, 3510, 10018, 10019});
    // The years and locks are set again after the move, and m_currentLayout must be true before
    // Calculate, which uses it to choose the rows for the highest reversal.
    SetUpYearsAndCells();
    m_currentLayout = true;
    Calculate(0, 0);
}
