/*
 * Works out a tax debt or claim from typed figures and from account balances fetched line by line.
 * Calculate is the centre: it takes the id of the changed field, refetches that line through
 * FetchLine if its account changed, refreshes the subtotals 1360, 1490 and 1540, and then derives
 * 1520, 1530 and 1560 in that order, since each feeds the next. A call with both arguments zero
 * verifies accounts instead of fetching amounts. GetTotal hands on 1560 as the schedule's total.
 * ClearAll fetches the account lines again and empties the years, the rate and the results.
 */
#include "schedules/tax/Blk015Gml.h"

#include "data/KontoHanterare.h"
#include "schedules/framework/FieldMap.h"
#include "schedules/framework/LedgerChecks.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleSums.h"

namespace {

constexpr int RO = FIELD_READONLY;
constexpr int kBound = 99999999;
constexpr int kRowAccount = 1060;
constexpr int kRowText = 1160;
constexpr int kRowAmount = 1260;
// The non-taxable income lines: account, name, amount.
constexpr int kIncomeLines[4][3] = {{1370, 1380, 1390}, {1400, 1410, 1420}, {1430, 1440, 1450}, {1460, 1470, 1480}};
// Two factors and their product: the third id receives the first times the second, and the three
// products are parts of the sum in 1540.
constexpr int kProducts[3][3] = {{1471, 1473, 1475}, {1481, 1483, 1485}, {1491, 1493, 1495}};

// The last id is the amount column plus the last row, 1260 + 8 = 1268, so it has to follow kRows.
// An entry of zeros ends the list.
constexpr BlkGridDescriptor kGrids[] = {
    {1060, 1268, 3, {1260, 0, 0}},
    {0, 0, 0, {0, 0, 0}},
};

CNum2 Plus(const CNum& a, const CNum& b)
{
    CNum2 r;
    CNum::Add(a, b, r);
    return r;
}

CNum2 Minus(const CNum& a, const CNum& b)
{
    CNum2 r;
    CNum::Subtract(a, b, r);
    return r;
}

} // namespace

CBlk015Gml::CBlk015Gml()
{
    SetTypeIndex(TYPE_TAX_COST_OLD);
    DeclareFields({{1000, F_YEAR, 2099}, {1040, F_YEAR, 2099}});
    for (int id : {1010, 1020, 1050, 1510, 1463, 1471, 1473, 1475, 1481, 1483, 1485, 1491, 1493, 1495, 1540})
        DeclareField({id, F_NUM2, kBound});
    for (int id : {1030, 1360, 1490, 1500, 1530, 1560})
        DeclareField({id, F_NUM2, kBound, RO});
    DeclareField({1520, F_NUM0, kBound, RO});
    for (int i = 0; i < kRows; ++i)
        DeclareFields({{kRowAccount + i, F_ACCOUNT, 9999}, {kRowText + i, F_TEXT, 50}, {kRowAmount + i, F_NUM2, kBound}});
    for (const auto& line : kIncomeLines)
        DeclareFields({{line[0], F_ACCOUNT, 9999}, {line[1], F_TEXT, 50}, {line[2], F_NUM2, kBound}});
    DeclareFields({{1461, F_ACCOUNT, 9999}, {1462, F_TEXT, 50}});
    // Stored, never shown or computed.
    DeclareFields({{1464, F_ACCOUNT, 9999}, {1465, F_TEXT, 50}, {1466, F_NUM2, kBound},
                   {1467, F_ACCOUNT, 9999}, {1468, F_TEXT, 50}, {1469, F_NUM2, kBound}});
    // Zero stands for a line without an account; Calculate and OnFieldFocused test for it before
    // they use the number.
    for (int id : {1060, 1061, 1062, 1063, 1064, 1065, 1066, 1067, 1068, 1370, 1400, 1430, 1460, 1461, 1464, 1467})
        L(id).SetValue(0);
}

const BlkGridDescriptor* CBlk015Gml::GetGridDescriptor()
{
    return kGrids;
}

void CBlk015Gml::OnRowTableChanged(int /*row*/, bool /*deleted*/)
{
    Calculate(0, 0);
}

void CBlk015Gml::OnFieldFocused(int id)
{
    // Each column of a row leads to the row's account: id 1262 is row 2, so the account is read
    // from 1062.
    static constexpr int kColumns[] = {kRowAccount, kRowText, kRowAmount};
    int account = 0;
    int row = 0, base = 0;
    if (FindRowInRanges(id, row, base, kColumns, 3, kRows))
        account = Account(kRowAccount + row);
    else if (id == HDR_ACCOUNT)
        account = GetAccount();
    else
        for (const auto& line : kIncomeLines)
            if (id >= line[0] && id <= line[2])
                account = Account(line[0]);
    // If the host returns false, the number is left in the context as pending. A field without an
    // account changes neither.
    if (account != 0 && !GetScheduleHost().SetTrackedAccount(account))
        GetScheduleContext().pendingTrackedAccount = account;
}

// The name goes straight into the text field, while the amount passes through a local so that its
// sign can be turned before Set. An amount without a value skips the comparison with zero.
void CBlk015Gml::FetchLine(int accountId, int textId, int amountId, bool nonNegative)
{
    CNum2 amount;
    GetAccountAmount2(Account(accountId), S(textId), amount);
    if (nonNegative && !amount.HasNoValue() && amount < CNum2(0.0))
        CNum::Negate(amount, amount);
    Set(amountId, amount);
}

void CBlk015Gml::SumRows()
{
    CNum2 sum(0.0);
    for (int i = 0; i < kRows; ++i)
        sum = Plus(sum, N(kRowAmount + i));
    Set(1360, sum);
}

void CBlk015Gml::SumIncome()
{
    CNum2 sum(0.0);
    for (const auto& line : kIncomeLines)
        sum = Plus(sum, N(line[2]));
    Set(1490, sum);
}

// 1540 can also be typed, so Calculate calls this only when one of the four parts or the account
// 1461 or a factor has changed; otherwise the typed amount stands.
void CBlk015Gml::SumPreliminaryTax()
{
    Set(1540, Plus(Plus(Plus(N(1463), N(1475)), N(1485)), N(1495)));
}

void CBlk015Gml::Calculate(int caller, int changedId)
{
    if (!m_attachedTable)
        return;
    if (caller != 0 || changedId != 0) {
        if (changedId == HDR_ACCOUNT)
            VerifyAccountField(HDR_ACCOUNT);
    } else {
        if (GetAccount() != 0)
            VerifyAccountField(HDR_ACCOUNT);
        GetKontoHanterare().RemoveLinks(GetTypeIndex(), GetUniqueId(), -1);
        for (int i = 0; i < kRows; ++i)
            if (Account(kRowAccount + i) != 0)
                VerifyAccountField(kRowAccount + i);
        for (const auto& line : kIncomeLines)
            if (Account(line[0]) != 0)
                VerifyAccountField(line[0]);
    }
    // The range spans the account, text and amount ids of the table, 1060 to 1268. Only a changed
    // account fetches: 1063 fills 1163 and 1263. A typed amount goes straight into the sum.
    if (changedId >= kRowAccount && changedId < kRowAmount + kRows) {
        if (changedId < kRowAccount + kRows) {
            VerifyAccountField(changedId);
            FetchLine(changedId, changedId - kRowAccount + kRowText, changedId - kRowAccount + kRowAmount, false);
        }
        SumRows();
    }
    for (const auto& line : kIncomeLines)
        if (changedId == line[0]) {
            VerifyAccountField(line[0]);
            FetchLine(line[0], line[1], line[2], true);
        }
    bool preliminary = changedId == 1463 || changedId == 1475 || changedId == 1485 || changedId == 1495;
    if (changedId == 1461) {
        VerifyAccountField(1461);
        FetchLine(1461, 1462, 1463, false);
        preliminary = true;
    }
    for (const auto& p : kProducts)
        if (changedId == p[0] || changedId == p[1]) {
            // With 3 in 1471 and 1500.50 in 1473, 1475 becomes 4501.50. A product typed over by
            // hand stays until one of its factors changes.
            N(p[2]).RoundToHundredths(CNum4::Times(N(p[0]), N(p[1])));
            preliminary = true;
        }
    if (preliminary)
        SumPreliminaryTax();
    // Needed on every pass, because a typed income amount such as 1390 matches none of the
    // branches above.
    SumIncome();
    const CNum2 taxable = Minus(Minus(Plus(N(1050), N(1360)), N(1490)), N(1500));
    Set(1520, TaxableResult(taxable));
    const CNum2 product = CNum2::Times(N(1510), N(1520));
    // An error in the product is passed on to the tax, so that it is not turned into an ordinary
    // number by AsDouble.
    if (product.IsError()) {
        N(1530).SetError();
    } else {
        CNum2 tax;
        // The rate is a percentage: 28 on a taxable result of 1000 gives 28000 and a tax of 280.
        // The excess decimals are cut, and a negative result gives zero tax.
        tax.SetFromDoubleTruncated(product.AsDouble() / 100.0);
        if (tax < CNum2(0.0))
            tax = CNum2(0.0);
        Set(1530, tax);
    }
    // With 500 in 1010, 200 in 1020, a tax of 280 and 100 already paid, the outcome is 500 - 200 +
    // 280 - 100 = 480.
    Set(1560, Minus(Plus(Minus(N(1010), N(1020)), N(1530)), N(1540)));
}

int CBlk015Gml::CompareWithLedger(LedgerDifferences& out)
{
    const int account = GetAccount();
    return CheckAccountAgainstScheduleTotal(out, account, SumLinkedScheduleTotals(account));
}

CNum2 CBlk015Gml::GetTotal(int /*account*/)
{
    CNum2 total;
    total = N(1560);
    return total;
}

void CBlk015Gml::ClearAll()
{
    CTaxSchedule::ClearAll();
    Y(1000).SetState(INT_STATE_EMPTY);
    Y(1040).SetState(INT_STATE_EMPTY);
    Clear({1020, 1050});
    // The lines are fetched before the sums that read them. 1360 and 1490 are in neither Clear
    // list, so they keep the new sums.
    for (int i = 0; i < kRows; ++i)
        FetchLine(kRowAccount + i, kRowText + i, kRowAmount + i, false);
    SumRows();
    for (const auto& line : kIncomeLines)
        FetchLine(line[0], line[1], line[2], true);
    SumIncome();
    FetchLine(1461, 1462, 1463, false);
    SumPreliminaryTax();
    Clear({1500, 1510, 1471, 1473, 1475, 1481, 1483, 1485, 1491, 1493, 1495, 1540, 1560, 1010, 1530, 1520});
}
