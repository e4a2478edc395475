/*
 * Calculates the payroll liability schedules: accrued contributions, vacation pay liability and
 * reconciliations against cost accounts. A field change reaches a schedule's Calculate as a field
 * id, which is mapped to a row and column; the row is refetched or recomputed and the dependent
 * totals follow. Calculate(0, 0) is the full pass that releases and renews the ties between
 * schedule and accounts. Account names and balances come from the shared account handler, and the
 * closing comparison sets the header account against the totals of the schedules linked to it.
 * Field ids are literals repeated in constructors, grids, focus handling and Calculate, so they
 * have to change together.
 */
#include "schedules/payroll/PayrollLiabilities.h"

#include "data/Konto.h"
#include "data/KontoHanterare.h"
#include "schedules/framework/LedgerChecks.h"
#include "schedules/framework/ScheduleBaseStrings.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleSums.h"
#include "schedules/payroll/PayPeriods.h"
#include "values/StrUtil.h"

namespace {

constexpr int kBig = 99999999;

// Gives the rows of a column consecutive ids, row r having base + r. The row lookups depend on
// this, and two columns must have bases at least N apart.
template <class Field, size_t N>
void Declare(CBlkData* owner, std::array<Field, N>& column, int base, int limit, int option = 0)
{
    for (size_t r = 0; r < N; ++r)
        column[r].Init(owner, base + static_cast<int>(r), option, 0, limit);
}

// An empty or erroneous account field reads as 0, which the rest of the code takes as "no
// account".
int AccountOf(const CBlkLongE& field)
{
    return field.GetState() == INT_STATE_VALUE ? field.GetValue() : 0;
}

// The account-analysis window shows the account, or shows it when it next opens.
void TrackAccount(int account)
{
    // A row without an account leaves the tracked account as it was.
    if (account == 0)
        return;
    if (!GetScheduleHost().SetTrackedAccount(account))
        GetScheduleContext().pendingTrackedAccount = account;
}

// The account of the row whose column holds the field, 0 when no row holds it.
template <size_t N>
int RowAccountOf(CBlkData& schedule, int id, std::initializer_list<int> columns, const std::array<CBlkLongE, N>& accounts)
{
    const std::vector<int> bases(columns);
    int row = 0, base = 0;
    if (!schedule.FindRowInRanges(id, row, base, bases.data(), static_cast<int>(bases.size()), static_cast<int>(N)))
        return 0;
    return AccountOf(accounts[row]);
}

// The start of a full pass: the schedule's account ties released, every row account verified
// again (which ties it anew).
template <size_t N>
void ReverifyRowAccounts(CBlkData2& schedule, std::array<CBlkLongE, N>& accounts)
{
    // The release covers the whole schedule and must come before the loop, or it would drop the
    // ties just renewed. A schedule with further account fields has to verify those itself
    // afterwards.
    GetKontoHanterare().RemoveLinks(schedule.GetTypeIndex(), schedule.GetUniqueId(), -1);
    for (CBlkLongE& account : accounts)
        if (AccountOf(account) != 0)
            schedule.VerifyAccountField(account.GetFieldId());
}

int CompareHeaderAccountWithLedger(CBlkData2& schedule, LedgerDifferences& out)
{
    const int account = schedule.GetAccount();
    // The return value is the number of differences added to out; 0 means that the account and the
    // schedules agree.
    return CheckAccountAgainstScheduleTotal(out, account, SumLinkedScheduleTotals(account));
}

void AccountAndBalanceChecks(CBlkData2& schedule, CCheckList* checks)
{
    CScheduleHost& host = GetScheduleHost();
    // The balance comparison is added only when the check of the account number returns true.
    if (host.AddMissingAccountNumberCheck(checks, &schedule, schedule.GetAccount(), HDR_ACCOUNT))
        host.AddScheduleBalanceDifferenceCheck(checks, &schedule);
}

// The name and the closing balance of an account through the balance's text; the balance of a
// balance-sheet account (base account up to 2999) turned when turn is set.
void FetchBalance(int account, CBlkString& name, CNum& amount, bool turn)
{
    CString text;
    GetKontoHanterare().GetBalanceAsNumber(account, text, amount);
    name = text;
    // Liabilities are kept as negative balances in the ledger but shown as positive amounts: base
    // account 2731 with -42000 becomes 42000, while a base account such as 7010 keeps its sign.
    if (turn && BaseAccountNumber(account) <= 2999) {
        // An empty balance becomes 0.
        CNum0 zero;
        CNum turned;
        CNum::Subtract(zero, amount, turned);
        amount = turned;
    }
    // Redraws after the sign is settled, so the field shows the final amount.
    amount.OnValueChanged();
}

} // namespace

// ---- 033 ------------------------------------------------------------------------------------

CBlk033::CBlk033()
{
    // The six-row columns lie 10 ids apart (1020, 1030 ...) and the ten-row columns 20 apart
    // (1120, 1140 ...). A longer column would run into the ids of its neighbour.
    SetTypeIndex(42);
    Declare(this, contributionNames, 1030, 20);
    Declare(this, contributionAccounts, 1020, 9999);
    month.Init(this, 1000, 0, 0, 10);
    declared.Init(this, 1010, 0, 0, kBig);
    contributionTotal.Init(this, 1070, 0, 0, kBig);
    accruedContributions.Init(this, 1080, 0, 0, kBig);
    Declare(this, contributionAmounts, 1040, kBig);
    Declare(this, contributionRates, 1050, kBig);
    Declare(this, contributionResults, 1060, kBig);
    afaNet.Init(this, 1490, 0, 0, kBig);
    afaNetRight.Init(this, 1491, 0, 0, kBig);
    Declare(this, afaNames, 1140, 50);
    Declare(this, afaAccounts, 1120, 9999);
    Declare(this, afaAmounts, 1160, kBig);
    Declare(this, afaRates, 1180, kBig);
    tglTotal.Init(this, 1230, 0, 0, kBig);
    accruedWithAfa.Init(this, 1240, 0, 0, kBig);
    Declare(this, afaResults, 1200, kBig);
    afaPrepaid.Init(this, 1560, 0, 0, kBig);
    tglPremium.Init(this, 1530, 0, 0, kBig);
    employees.Init(this, 1540, 0, 0, kBig);
    correctionText1.Init(this, 1011, 0, 0, 20);
    correctionText2.Init(this, 1013, 0, 0, 20);
    correction1.Init(this, 1012, 0, 0, kBig);
    correction2.Init(this, 1014, 0, 0, kBig);
    totalRounded.Init(this, 1580, 0, 0, kBig);
    afaTotal.Init(this, 1559, 0, 0, kBig);
}

void CBlk033::FetchRow(CBlkLongE& account, CBlkString& name, CBlkNum2E& amount, bool verify)
{
    // Verification goes first, so that the balance is read for the account number that
    // verification leaves in the field.
    if (verify)
        VerifyAccountField(account.GetFieldId());
    FetchBalance(AccountOf(account), name, amount, true);
}

void CBlk033::OnFieldFocused(int id)
{
    // The header account is never the tracked one here.
    int account = RowAccountOf(*this, id, {1020, 1030, 1040, 1050, 1060}, contributionAccounts);
    // Reached both for a field outside the first table and for a row there without an account; in
    // the second case the lookup simply gives 0 again.
    if (account == 0)
        account = RowAccountOf(*this, id, {1120, 1140, 1160, 1180, 1200}, afaAccounts);
    TrackAccount(account);
}

// A changed row is recomputed first, then the totals from top to bottom, since each uses the ones
// before it. The totals are rebuilt on every call, also after the full pass or a change of a
// single amount such as a correction.
void CBlk033::Calculate(int group, int changedId)
{
    if (group == 0 && changedId == 0) {
        ReverifyRowAccounts(*this, contributionAccounts);
        // ReverifyRowAccounts has released the ties of this second table and of the header account
        // as well, so both are verified here.
        for (CBlkLongE& account : afaAccounts)
            if (AccountOf(account) != 0)
                VerifyAccountField(account.GetFieldId());
        VerifyAccountField(HDR_ACCOUNT);
    } else if (changedId == HDR_ACCOUNT) {
        VerifyAccountField(HDR_ACCOUNT);
    }
    // A row's result: balance x rate / 100 to the cent.
    auto rowResult = [](CBlkNum2E& result, const CNum2& amount, const CNum2& rate) {
        // Two factors of two decimals give at most four, so the product is exact before the
        // division: 10000.00 at 31.42 gives 314200 / 100 = 3142.00. An error in either factor
        // makes the result an error.
        const CNum4 product = CNum4::ExactProduct(amount, rate);
        if (product.IsError() || amount.IsError() || rate.IsError())
            result.SetError();
        else
            result.AssignDouble(product.AsDouble() / 100.0);
    };
    int row = 0, base = 0;
    static const int contributionColumns[] = {1020, 1040, 1050, 1060};
    // Row is the offset within the column and base the column's first id: 1043 gives row 3 and
    // base 1040. The name column 1030 is left out, as nothing is calculated from it.
    if (FindRowInRanges(changedId, row, base, contributionColumns, 4, 6)) {
        // Only a new account fetches a balance, so a typed amount stays until the account is
        // changed.
        if (base == 1020)
            FetchRow(contributionAccounts[row], contributionNames[row], contributionAmounts[row], true);
        rowResult(contributionResults[row], contributionAmounts[row], contributionRates[row]);
        SumNum2Column(contributionTotal, contributionResults.data(), 6);
    }
    // The sum of the contribution rows is the stored one; it was renewed above if one of those
    // rows changed.
    PutField(accruedContributions, declared + contributionTotal + correction1 + correction2);
    static const int afaColumns[] = {1120, 1160, 1180, 1200};
    if (FindRowInRanges(changedId, row, base, afaColumns, 4, 10)) {
        if (base == 1120)
            FetchRow(afaAccounts[row], afaNames[row], afaAmounts[row], true);
        rowResult(afaResults[row], afaAmounts[row], afaRates[row]);
    }
    SumNum2Column(afaTotal, afaResults.data(), 10);
    // With 120000 in accruedContributions, afaTotal 1500 and afaPrepaid 500, afaNet is 1000 and
    // accruedWithAfa 121000. A tglTotal of 37.65 then gives 121037.65, and totalRounded is cut to
    // 121037.
    PutField(afaNet, afaTotal - afaPrepaid);
    PutField(afaNetRight, afaNet);
    PutField(accruedWithAfa, accruedContributions + afaNetRight);
    // The product is taken exactly with four decimals and rounded once to two.
    PutField(tglTotal, CNum2::Rounded(CNum4::ExactProduct(tglPremium, employees)));
    PutField(totalRounded, CNum0::Truncated(accruedWithAfa + tglTotal));
}

int CBlk033::CompareWithLedger(LedgerDifferences& out)
{
    return CompareHeaderAccountWithLedger(*this, out);
}

void CBlk033::AddClosingChecks(CCheckList* checks)
{
    AccountAndBalanceChecks(*this, checks);
}

void CBlk033::ClearAll()
{
    CBlkData2::ClearAll();
    month = "";
    declared.SetEmpty();
    correctionText1 = "";
    correctionText2 = "";
    correction1.SetEmpty();
    correction2.SetEmpty();
    for (int r = 0; r < 6; ++r) {
        // Fetched without turning the sign; the passes at the end of the method fetch again
        // through FetchRow, which turns it.
        FetchBalance(AccountOf(contributionAccounts[r]), contributionNames[r], contributionAmounts[r], false);
        contributionRates[r].SetEmpty();
        PutField(contributionResults[r], CNum2());
    }
    SumNum2Column(contributionTotal, contributionResults.data(), 6);
    PutField(accruedContributions, CNum2());
    for (int r = 0; r < 10; ++r) {
        FetchBalance(AccountOf(afaAccounts[r]), afaNames[r], afaAmounts[r], false);
        afaRates[r].SetEmpty();
        PutField(afaResults[r], CNum2());
    }
    SumNum2Column(afaNet, afaResults.data(), 10);
    PutField(accruedWithAfa, CNum2());
    tglPremium.SetEmpty();
    employees.SetEmpty();
    afaNetRight.SetEmpty();
    afaPrepaid.SetEmpty();
    PutField(totalRounded, CNum0());
    PutField(afaNet, CNum2());
    tglTotal.SetEmpty();
    // Reporting each account as changed verifies it, fetches its balance with the sign turned and
    // rebuilds the totals from the emptied fields. This must come last, after the rates and typed
    // amounts are emptied.
    for (int r = 0; r < 6; ++r)
        Calculate(0, 1020 + r);
    for (int r = 0; r < 10; ++r)
        Calculate(0, 1120 + r);
}

// ---- 008 and 008Gml -------------------------------------------------------------------------

CBlk008::CBlk008() : CBlk008(false) {}

// One class serves both forms. The flag decides the type index, whether months exists, the order
// of verifying and fetching in a row, and the liability formula.
CBlk008::CBlk008(bool oldForm) : m_oldForm(oldForm)
{
    SetTypeIndex(oldForm ? 85 : 9);
    constexpr int wide = 999999999;
    Declare(this, accounts, 1000, 9999);
    Declare(this, names, 1100, 50);
    Declare(this, wages, 1200, wide);
    wageAddText1.Init(this, 1300, 0, 0, 50);
    wageAdd1.Init(this, 1310, 0, 0, wide);
    wageAddText2.Init(this, 1320, 0, 0, 50);
    wageAdd2.Init(this, 1330, 0, 0, wide);
    wageSubText1.Init(this, 1340, 0, 0, 50);
    wageSub1.Init(this, 1350, 0, 0, wide);
    wageSubText2.Init(this, 1360, 0, 0, 50);
    wageSub2.Init(this, 1370, 0, 0, wide);
    wageTotal.Init(this, 1380, 0, 0, wide);
    percent.Init(this, 1390, 0, 0, kBig);
    // The old form never declares this field, so later uses of months are guarded by m_oldForm as
    // well.
    if (!oldForm)
        months.Init(this, 1395, 0, 0, kBig);
    base.Init(this, 1400, 0, 0, wide);
    liability.Init(this, 1410, 0, 0, wide);
    addText1.Init(this, 1420, 0, 0, 50);
    add1.Init(this, 1430, 0, 0, wide);
    addText2.Init(this, 1440, 0, 0, 50);
    add2.Init(this, 1450, 0, 0, wide);
    subText1.Init(this, 1460, 0, 0, 50);
    sub1.Init(this, 1470, 0, 0, wide);
    subText2.Init(this, 1480, 0, 0, 50);
    sub2.Init(this, 1490, 0, 0, wide);
    total.Init(this, 1500, 0, 0, wide);
}

const BlkGridDescriptor* CBlk008::GetGridDescriptor()
{
    static const BlkGridDescriptor grid[] = {{1000, 1209, 3, {1200, 0, 0}}, {0, 0, 0, {0, 0, 0}}};
    return grid;
}

void CBlk008::OnFieldFocused(int id)
{
    TrackAccount(RowAccountOf(*this, id, {1000, 1100, 1200}, accounts));
}

void CBlk008::FetchRow(int row)
{
    const int fieldId = 1000 + row;
    if (m_oldForm) {
        // The old form fetches with the account as typed, then verifies it.
        GetAccountAmount0(AccountOf(accounts[row]), names[row], wages[row]);
        VerifyAccountField(fieldId);
        return;
    }
    // Here the order is the reverse: the balance belongs to the account as verification left it,
    // and balance-sheet accounts get their sign turned.
    VerifyAccountField(fieldId);
    FetchBalance(AccountOf(accounts[row]), names[row], wages[row], true);
}

void CBlk008::WageStep()
{
    // The sum starts over from the rows on every call, so the additions and deductions below are
    // not counted twice. Wages of 300000 with 20000 added and 5000 deducted give 315000, which
    // also becomes the base.
    SumNum0Column(wageTotal, wages.data(), 10);
    PutField(wageTotal, wageTotal + wageAdd1 + wageAdd2 - wageSub1 - wageSub2);
    PutField(base, wageTotal);
}

void CBlk008::LiabilityStep()
{
    if (m_oldForm) {
        // The product is rounded to whole units before the division by 100 at the end: 1001 at
        // 12.3 gives 12312.3, then 12312, then 123.12.
        CNum0 rounded;
        rounded.RoundToUnits(CNum2::ExactProduct(base, percent));
        PutField(liability, rounded);
    } else {
        // The limits 0 and 18 are written back to the field, so the number of months shown is the
        // one used in the calculation.
        if (months.Compare(CNum0(18.0)) > 0)
            PutField(months, CNum0(18.0));
        if (months.Compare(CNum0(0.0)) < 0)
            PutField(months, CNum0(0.0));
        // Multiplied in this order, as stored closings were computed.
        const double product = static_cast<double>(months.GetScaled()) / 1e6 *
                               (static_cast<double>(percent.GetScaled()) / 1e6) *
                               (static_cast<double>(base.GetScaled()) / 1e6) / 12.0;
        // Still a hundred times too large, as percent is not yet divided by 100: 6 months, 12
        // percent and a base of 300000 give 1800000 here and 18000 after the last step.
        liability.SetFromDouble(product);
    }
    // An error has no usable number, so it is left standing and not divided.
    if (liability.IsError())
        return;
    // GetScaled counts millionths; 1e6 restores the amount and 100 turns the percent into a share.
    // This serves both forms and may run just once per calculation, because it divides the field's
    // own value.
    liability.SetFromDouble(static_cast<double>(liability.GetScaled()) / 1e6 / 100.0);
}

void CBlk008::TotalStep()
{
    PutField(total, liability + add1 + add2 - sub1 - sub2);
}

// Wages feed the base, the base feeds the liability and the liability feeds the total. A change
// therefore enters at the first step it affects and runs through the later ones in that order; a
// changed percent leaves the wage sum alone. Ids that match no branch change nothing.
void CBlk008::Calculate(int group, int changedId)
{
    if (group == 0 && changedId == 0) {
        ReverifyRowAccounts(*this, accounts);
        if (!m_oldForm)
            VerifyAccountField(HDR_ACCOUNT);
        WageStep();
        LiabilityStep();
        TotalStep();
        return;
    }
    // The header account enters none of the sums, so nothing is recalculated.
    if (changedId == HDR_ACCOUNT) {
        if (!m_oldForm)
            VerifyAccountField(HDR_ACCOUNT);
        return;
    }
    static const int columns[] = {1000, 1200};
    int row = 0, column = 0;
    if (FindRowInRanges(changedId, row, column, columns, 2, 10)) {
        // A changed wage amount is kept as typed; only a changed account replaces it with a
        // fetched balance.
        if (column == 1000)
            FetchRow(row);
        WageStep();
        LiabilityStep();
        TotalStep();
    } else if (changedId == 1310 || changedId == 1330 || changedId == 1350 || changedId == 1370) {
        WageStep();
        LiabilityStep();
        TotalStep();
    } else if (changedId == 1390 || (changedId == 1395 && !m_oldForm)) {
        LiabilityStep();
        TotalStep();
    } else if (changedId == 1430 || changedId == 1450 || changedId == 1470 || changedId == 1490) {
        TotalStep();
    }
}

int CBlk008::CompareWithLedger(LedgerDifferences& out)
{
    return CompareHeaderAccountWithLedger(*this, out);
}

CNum2 CBlk008::GetTotal(int /*account*/)
{
    // Through the text, so that formatter and parser agree.
    CNum2 result;
    result.ParseText(total.FormatText(NUMFMT_DEFAULT));
    return result;
}

void CBlk008::AddClosingChecks(CCheckList* checks)
{
    AccountAndBalanceChecks(*this, checks);
}

// Empties the results along with the typed amounts and texts. Accounts, names and wages are left
// to the caller, which must also recalculate afterwards.
void CBlk008::EmptyTypedFields()
{
    for (CBlkNum0E* amount : {&wageTotal, &wageAdd1, &wageAdd2, &wageSub1, &wageSub2, &base})
        amount->SetEmpty();
    percent.SetEmpty();
    if (!m_oldForm)
        months.SetEmpty();
    for (CBlkNum0E* amount : {&total, &liability, &add1, &add2, &sub1, &sub2})
        amount->SetEmpty();
    for (CBlkString* text : {&wageSubText1, &wageSubText2, &subText1, &subText2, &addText1, &addText2, &wageAddText1,
                             &wageAddText2})
        *text = "";
}

void CBlk008::ClearAll()
{
    CBlkData2::ClearAll();
    for (int r = 0; r < 10; ++r) {
        const int account = AccountOf(accounts[r]);
        if (account != 0) {
            // The sign is not turned here; the loop at the end of the method fetches the row again
            // with it turned.
            FetchBalance(account, names[r], wages[r], false);
            VerifyAccountField(accounts[r].GetFieldId());
        } else {
            names[r] = "";
            wages[r].SetEmpty();
        }
    }
    EmptyTypedFields();
    // Releases and renews the account ties and computes the totals, but fetches no balances.
    Calculate(0, 0);
    // Ids 1000 to 1009 fetch the rows again and 1200 to 1209 recompute the sums; the ids between
    // match no calculated column and pass without effect.
    for (int id = 1000; id <= 1209; ++id)
        Calculate(0, id);
}

void CBlk008Gml::ClearAll()
{
    CBlkData2::ClearAll();
    for (int r = 0; r < 10; ++r) {
        const int account = AccountOf(accounts[r]);
        GetAccountAmount0(account, names[r], wages[r]);
        // Emptied after the fetch, so that a row without an account keeps no amount from it.
        if (account == 0)
            wages[r].SetEmpty();
        else
            VerifyAccountField(accounts[r].GetFieldId());
    }
    EmptyTypedFields();
    // The full pass does not fetch, so the wages stay as the loop above got them.
    Calculate(0, 0);
}

// ---- 014 ------------------------------------------------------------------------------------

CBlk014Variabler::CBlk014Variabler(CBlkData2Multi* owner) : CBlkVariabler(owner)
{
    // Points to a member of this same page object, so it stays valid as long as the page does.
    m_totalCaptionField = &label;
}

void CBlk014Variabler::DeclareFields(int page)
{
    CBlkVariabler::DeclareFields(page);
    DeclarePageColumn(earned.data(), k014Rows, page, 1300, 999999999);
    DeclarePageColumn(salary.data(), k014Rows, page, 1100, kBig);
    DeclarePageColumn(names.data(), k014Rows, page, 1000, 50);
    DeclarePageColumn(daily.data(), k014Rows, page, 1500, kBig);
    DeclarePageField(total, page, 1700, kBig);
    DeclarePageColumn(liability.data(), k014Rows, page, 1600, kBig);
    DeclarePageColumn(percent.data(), k014Rows, page, 1400, kBig);
    DeclarePageColumn(saved.data(), k014Rows, page, 1200, 999999999);
    DeclarePageField(label, page, 1800, 50);
}

void CBlk014Variabler::RefreshPageFields(int page)
{
    // The first page has nothing carried to it, and its first row is an ordinary one.
    if (page == 0)
        return;
    CBlkVariabler::RefreshPageFields(page);
    // Ids 1000, 1100 ... 1600 are the first row of the seven columns. On later pages that row
    // holds the carried total and must not be typed over.
    for (int column = 1000; column <= 1600; column += 100)
        SetPageFieldReadOnly(page, column);
    names[0] = LoadResString(IDS_BLK_CARRIED_TOTAL);
}

void CBlk014Variabler::CarryFromPreviousPage(CBlkVariabler& previous)
{
    // The previous page's total becomes the first liability row here and is summed with the
    // others: 80000 carried and 15000 in the page's own rows give 95000. The cast relies on
    // CreatePage making pages of this type.
    PutField(liability[0], static_cast<CBlk014Variabler&>(previous).total);
}

void CBlk014Variabler::ClearForNewYear(int page)
{
    CBlkVariabler::ClearForNewYear(page);
    // Amounts, day counts and percentages go, while names and the label are not touched by this
    // code.
    for (int r = 0; r < k014Rows; ++r) {
        salary[r].SetEmpty();
        saved[r].SetEmpty();
        earned[r].SetEmpty();
        percent[r].SetEmpty();
        daily[r].SetEmpty();
        liability[r].SetEmpty();
    }
    total.SetEmpty();
}

CBlk014::CBlk014()
{
    SetTypeIndex(22);
    CreateInitialPages(1);
}

const int* CBlk014::GetOwnLayoutResourceIds()
{
    static const int ids[] = {158, 121, 156, -1};
    return ids;
}

std::unique_ptr<CBlkVariabler> CBlk014::CreatePage()
{
    return std::make_unique<CBlk014Variabler>(this);
}

const BlkGridDescriptor* CBlk014::GetGridDescriptor()
{
    // One table over every page; its last field follows the page count.
    m_grid[0] = {1000, GetPageCount() * kPageIdStep - 98367, 7, {1600, 0, 0}};
    // The table is a member and not a static constant because its last id depends on the number of
    // pages; it is filled again on each call.
    return m_grid;
}

void CBlk014::OnRowTableChanged(int /*row*/, bool /*deleted*/)
{
    // Reports the first liability as changed. That column recomputes no row, so the call just
    // carries the totals forward and sums the pages again.
    Calculate(0, 1600);
}

// The id holds both page and field: kPageIdStep + 1100 is the first salary of page 1. An id whose
// page does not exist is ignored.
void CBlk014::Calculate(int group, int changedId)
{
    const int pageIndex = changedId / kPageIdStep;
    const int local = changedId % kPageIdStep;
    CBlk014Variabler* page = pageIndex >= 0 && pageIndex < GetPageCount() ? Page(pageIndex) : nullptr;
    if (!page)
        return;
    if (local == HDR_ACCOUNT || (group == 0 && local == 0))
        VerifyAccountField(HDR_ACCOUNT);
    static const int columns[] = {1100, 1200, 1300, 1400, 1500, 1600};
    int r = 0, column = 0;
    if (FindRowInRanges(local, r, column, columns, 6, k014Rows)) {
        // Daily pay follows salary and percent: 30000 at 4.6 gives 1380. A typed daily amount
        // stays until one of the two changes.
        if (column == 1100 || column == 1400) {
            const double amount = static_cast<double>(page->percent[r].GetScaled()) / 1e6 *
                                  (static_cast<double>(page->salary[r].GetScaled()) / 1e6) * 0.01;
            page->daily[r].AssignDouble(amount);
        }
        // A typed liability is kept; a change in another column of the row replaces it. With 10
        // saved and 5 earned days at 1380 it becomes 15 * 1380 = 20700.
        if (column != 1600) {
            CNum0 rounded;
            rounded.RoundToUnits(CNum4::ExactProduct(page->saved[r] + page->earned[r], page->daily[r]));
            PutField(page->liability[r], rounded);
        }
    }
    // Pages run in ascending order and the carry comes before the sum, because a page takes in the
    // finished total of the page before it. One change on page 0 thus reaches the last page.
    for (int k = 0; k < GetPageCount(); ++k) {
        CarryForwardPage(k);
        SumNum0Column(Page(k)->total, Page(k)->liability.data(), k014Rows);
    }
}

int CBlk014::CompareWithLedger(LedgerDifferences& out)
{
    return CompareHeaderAccountWithLedger(*this, out);
}

CNum2 CBlk014::GetTotal(int /*account*/)
{
    // The last page's total already contains the earlier pages through the carry, so adding the
    // pages up would count amounts twice. Without a page the total is 0.
    const CBlk014Variabler* last = static_cast<CBlk014Variabler*>(GetLastPage());
    return last ? CNum2(last->total) : CNum2(0.0);
}

void CBlk014::AddClosingChecks(CCheckList* checks)
{
    AccountAndBalanceChecks(*this, checks);
}

void CBlk014::ClearAll()
{
    CBlkData2Multi::ClearAll();
    // Recomputes the first row of page 0 and then the carries and totals of all pages.
    Calculate(0, 1100);
}

// ---- 013Gml ---------------------------------------------------------------------------------

CBlk013Gml::CBlk013Gml()
{
    SetTypeIndex(83);
    Declare(this, accounts, 1000, 9999);
    Declare(this, names, 1100, 50);
    Declare(this, periods, 1200, 50);
    Declare(this, amounts, 1300, 999999999);
    total.Init(this, 1400, 0, 0, kBig);
}

const BlkGridDescriptor* CBlk013Gml::GetGridDescriptor()
{
    static const BlkGridDescriptor grid[] = {{1000, 1334, 4, {1300, 0, 0}}, {0, 0, 0, {0, 0, 0}}};
    return grid;
}

void CBlk013Gml::OnFieldFocused(int id)
{
    TrackAccount(RowAccountOf(*this, id, {1000, 1100, 1200, 1300}, accounts));
}

// Amounts are typed here and not fetched. A changed account just renews its tie and name, a
// changed amount just renews the total, and the full pass renews the ties without summing.
void CBlk013Gml::Calculate(int group, int changedId)
{
    if (group == 0 && changedId == 0) {
        ReverifyRowAccounts(*this, accounts);
        return;
    }
    static const int columns[] = {1000, 1300};
    int row = 0, column = 0;
    if (!FindRowInRanges(changedId, row, column, columns, 2, k013Rows))
        return;
    if (column == 1300) {
        SumNum0Column(total, amounts.data(), k013Rows);
        return;
    }
    VerifyAccountField(accounts[row].GetFieldId());
    names[row] = GetKontoHanterare().GetAccountName(AccountOf(accounts[row]));
}

int CBlk013Gml::CompareWithLedger(LedgerDifferences& out)
{
    // Collected apart from out, which may already hold entries, so that the first difference of
    // this schedule can be found below.
    LedgerDifferences own;
    const int n = CompareHeaderAccountWithLedger(*this, own);
    if (n == 0)
        return 0;
    // Each cost account once, with the amounts of its rows added up.
    std::vector<std::pair<int, CNum0>> pairs;
    for (int r = 0; r < k013Rows; ++r) {
        const int account = AccountOf(accounts[r]);
        const CNum0& amount = amounts[r];
        // Rows without a four-digit account or without a real amount give no entry.
        if (account < 1000 || account > 9999 || amount.IsEmpty() || amount.IsError() || amount == CNum0())
            continue;
        // Rows 5010 with 3000, 6310 with 1000 and 5010 with 2000 give two pairs, 5010 with 5000
        // and 6310 with 1000, in the order the accounts first appear.
        auto it = std::find_if(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == account; });
        if (it != pairs.end())
            it->second = it->second + amount;
        else
            pairs.emplace_back(account, amount);
    }
    // The cost accounts go on the side opposite to the first difference of the header account.
    // There is a first one, since n is not 0 here.
    const int contraSide = own.front().side == 1 ? 2 : 1;
    for (const LedgerDifference& d : own)
        out.push_back(d);
    for (const auto& [account, amount] : pairs) {
        LedgerDifference d;
        d.account.SetValue(account);
        // Goes through the text to get from the amount without decimals to the type of the
        // difference.
        d.amount.ParseText(amount.FormatText(NUMFMT_DEFAULT));
        d.side = contraSide;
        out.push_back(d);
    }
    // Counts what was added to out: one difference and two cost accounts give 3.
    return n + static_cast<int>(pairs.size());
}

void CBlk013Gml::ClearAll()
{
    CBlkData2::ClearAll();
    for (int r = 0; r < k013Rows; ++r) {
        const int account = AccountOf(accounts[r]);
        // The accounts stay and their names are read anew, while periods and amounts are emptied.
        names[r] = account != 0 ? GetKontoHanterare().GetAccountName(account) : CString();
        periods[r] = "";
        amounts[r].SetEmpty();
        if (account != 0)
            VerifyAccountField(accounts[r].GetFieldId());
    }
    total.SetEmpty();
}

// ---- 049 ------------------------------------------------------------------------------------

CBlk013440::CBlk013440()
{
    SetTypeIndex(20);
    // Each field's option names the result that a change of it recomputes first.
    const struct {
        CBlkNum2E* field;
        int id, target;
    } fields[] = {{&openingSalary, 1000, 1020}, {&openingVacation, 1010, 1020}, {&openingTotal, 1020, 1130},
                  {&paid1, 1030, 1050},         {&paid1Less, 1040, 1050},       {&paid1Net, 1050, 1090},
                  {&paid2, 1060, 1080},         {&paid2Less, 1070, 1080},       {&paid2Net, 1080, 1090},
                  {&paidTotal, 1090, 1130},     {&closingSalary, 1100, 1120},   {&closingVacation, 1110, 1120},
                  {&closingTotal, 1120, 1130},  {&periodCost, 1130, 1470},      {&accountTotal, 1440, 1460},
                  {&smallSalaries, 1450, 1460}, {&accountNet, 1460, 1470},      {&diff, 1470, 0}};
    // The target is passed as the field's option and comes back as group in Calculate, where the
    // chain starts. The value 0 at diff marks the end of the chain.
    for (const auto& f : fields)
        f.field->Init(this, f.id, f.target, 0, kBig);
    // These columns have option 0, so Calculate recognises them by id and sets the target itself.
    Declare(this, accounts, 1140, 9999);
    Declare(this, names, 1240, 50);
    Declare(this, amounts, 1340, kBig);
}

const BlkGridDescriptor* CBlk013440::GetGridDescriptor()
{
    static const BlkGridDescriptor grid[] = {{1140, 1354, 3, {1340, 0, 0}}, {0, 0, 0, {0, 0, 0}}};
    return grid;
}

void CBlk013440::OnFieldFocused(int id)
{
    TrackAccount(RowAccountOf(*this, id, {1140, 1240, 1340}, accounts));
}

void CBlk013440::Calculate(int group, int changedId)
{
    int target = group;
    if (group == 0 && changedId == 0) {
        ReverifyRowAccounts(*this, accounts);
        // The full pass renews the ties only; the results keep their values.
        return;
    }
    static const int columns[] = {1140, 1340};
    int row = 0, column = 0;
    if (FindRowInRanges(changedId, row, column, columns, 2, 15)) {
        // A new account replaces the row's amount; a typed amount goes straight to the sum.
        if (column == 1140) {
            VerifyAccountField(accounts[row].GetFieldId());
            GetAccountAmount2(AccountOf(accounts[row]), names[row], amounts[row]);
        }
        SumNum2Column(accountTotal, amounts.data(), 15);
        // accountTotal has just been summed, so the chain continues with the result that uses it.
        target = 1460;
    }
    // The chain of results from the target on.
    while (target != 0) {
        // Each case computes one result and names the next that depends on it. A change of paid1
        // starts at 1050 and goes on through 1090, 1130 and 1470, so results that do not depend on
        // it are left alone. A case must have its own inputs ready, and the targets always lead
        // towards 1470.
        switch (target) {
        case 1020: PutField(openingTotal, openingSalary + openingVacation); target = 1130; break;
        case 1050: PutField(paid1Net, paid1 - paid1Less); target = 1090; break;
        case 1080: PutField(paid2Net, paid2 - paid2Less); target = 1090; break;
        case 1090: PutField(paidTotal, paid1Net + paid2Net); target = 1130; break;
        case 1120: PutField(closingTotal, closingSalary + closingVacation); target = 1130; break;
        // The opening liability is deducted because it was earned earlier: opening 50, paid 600
        // and closing 70 give -50 + 600 + 70 = 620.
        case 1130: PutField(periodCost, CNum2() - openingTotal + paidTotal + closingTotal); target = 1470; break;
        case 1460: PutField(accountNet, accountTotal - smallSalaries); target = 1470; break;
        // The two are added, so they agree when their signs are opposite: 620 and -620 give 0.
        case 1470: PutField(diff, periodCost + accountNet); target = 0; break;
        // A target without a case ends the loop, which would otherwise run forever.
        default: target = 0; break;
        }
    }
}
