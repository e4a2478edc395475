/*
 * Spreads the chart's closing, previous-year and budget balances over 48 fixed rows and prints
 * them in columns. The constructor does the computing: it fills the rows from a constant table,
 * adds the account balances with their sign turned to the row that lists the base account, then
 * works out the computed rows from top to bottom. Printing only reads the finished rows, so a
 * later change in the chart shows after BuildRows has run again. The rows hold kronor; the report
 * unit enters both when rows are summed and when amounts become text, so it must be the same at
 * both times.
 */
#include "statements/ResultatAnalys.h"

#include "data/BokfData.h"
#include "data/Konto.h"
#include "data/KontoHanterare.h"
#include "print/PageHeader.h"
#include "report/ReportUnit.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The 48 row texts take the numbers 34500 to 34547, so the table can grow by two rows at most
// before it runs into the title's number.
enum : unsigned {
    IDS_RA_FIRST_ROW = 34500,
    IDS_RA_TITLE = 34550,
    IDS_RA_AMOUNTS_IN = 34551,
    IDS_RA_OUTCOME = 34552,
    IDS_RA_CHANGE = 34553,
    IDS_RA_BUDGET = 34554,
};

// Positions in kRows, counted from 0. A row inserted above them moves them, and the member lists
// of the table have to be renumbered as well.
constexpr int kValueAddedRow = 8;
constexpr int kValueAddedPercentRow = 9;

struct RowDefinition
{
    const char* accounts;
    // Not the same as having members: 5000-5099, 5100-5199 and 7900-7999 carry 1 with accounts of
    // their own. They print like sums, even at zero, and show a change, while their amounts come
    // straight from the chart.
    int computed;
    int ruleAbove;
    int spaceAfter;
    std::initializer_list<int> members;
};

// The analysis rows in print order, which is also the order of computation: every member stands
// before the row that sums it. The texts are the string table's, from IDS_RA_FIRST_ROW on.
const RowDefinition kRows[CResultatAnalys::kRowCount] = {
    {"3000-3499", 0, 0, 0, {}},
    {"3500-3979,3990-3999", 0, 0, 0, {}},
    {"3980-3989", 0, 0, 0, {}},
    {"", 1, 1, 0, {0, 1, 2}},
    {"4000-4599,4700-4899", 0, 0, 0, {}},
    {"4600-4699", 0, 0, 0, {}},
    {"4900-4999", 0, 0, 0, {}},
    {"", 1, 1, 1, {4, 5, 6}},
    {"", 1, 0, 0, {3, 7}},
    {"", 1, 0, 1, {8, 3}},
    {"7000-7199", 0, 0, 0, {}},
    {"7200-7299", 0, 0, 0, {}},
    {"7300-7399", 0, 0, 0, {}},
    {"7500-7599", 0, 0, 0, {}},
    {"7400-7499", 0, 0, 0, {}},
    {"7600-7699", 0, 0, 0, {}},
    {"", 1, 1, 0, {10, 11, 12, 13, 14, 15}},
    {"5000-5099", 1, 0, 0, {}},
    {"5100-5199", 1, 0, 0, {}},
    {"5200-5299", 0, 0, 0, {}},
    {"5300-5399", 0, 0, 0, {}},
    {"5400-5499", 0, 0, 0, {}},
    {"5500-5599", 0, 0, 0, {}},
    {"", 1, 1, 0, {19, 20, 21, 22}},
    {"6100-6199", 0, 0, 0, {}},
    {"6500-6599", 0, 0, 0, {}},
    {"6200-6299", 0, 0, 0, {}},
    {"", 1, 1, 0, {24, 25, 26}},
    {"5600-5699", 0, 0, 0, {}},
    {"5700-5799", 0, 0, 0, {}},
    {"5800-5899", 0, 0, 0, {}},
    {"", 1, 1, 0, {28, 29, 30}},
    {"6000-6099", 0, 0, 0, {}},
    {"5900-5999", 0, 0, 0, {}},
    {"", 1, 1, 0, {32, 33}},
    {"6300-6399", 0, 0, 0, {}},
    {"6400-6499", 0, 0, 0, {}},
    {"6600-6999", 0, 0, 0, {}},
    {"", 1, 1, 0, {35, 36, 37}},
    {"7900-7999", 1, 0, 0, {}},
    {"", 1, 1, 0, {8, 16, 17, 18, 23, 27, 31, 34, 38, 39}},
    {"7700-7799", 0, 0, 0, {}},
    {"7800-7899", 0, 0, 0, {}},
    {"", 1, 1, 0, {40, 41, 42}},
    {"8000-8299", 0, 0, 0, {}},
    {"8300-8399", 0, 0, 0, {}},
    {"8400-8499", 0, 0, 0, {}},
    {"", 1, 1, 0, {43, 44, 45, 46}},
};

// The markers that take no percent sign.
constexpr const char* kMarkers[] = {"<<", ">>", "#", "+", "-", "*"};

bool IsZero(const CNum& amount)
{
    // An error is not zero, so an account or a row that holds one is kept instead of being skipped
    // as empty.
    return !amount.IsError() && amount.GetScaled() == 0;
}

bool NotNegative(const CNum& amount)
{
    // Zero counts as not negative: nothing of a positive whole is 0 percent, not a conflict of
    // signs.
    return amount.GetScaled() >= 0;
}

// A percentage beyond plus or minus 10000 as its marker, else grouped.
CString LimitedPercent(const CNum& percent)
{
    if (percent.IsError())
        return percent.FormatText(NUMFMT_GROUPED);
    constexpr std::int64_t kLimit = 10000LL * CNum::kScale;
    // The limit itself already gives the marker: 9999.99 prints as a number, 10000 does not.
    if (percent.GetScaled() >= kLimit)
        return ">>";
    if (percent.GetScaled() <= -kLimit)
        return "<<";
    return percent.FormatText(NUMFMT_GROUPED);
}

CString YearText(int year)
{
    CString text;
    if (year > 0)
        text.Format("%d", year);
    return text;
}

// The pattern's "%s" filled with the Swedish amount unit text.
CString WithAmountUnit(const CString& pattern)
{
    CString text;
    // The text from the string table serves as the format itself, so it must hold exactly one
    // "%s", and a percent sign meant as text must be doubled.
    text.Format(pattern, static_cast<const char*>(GetReportAmountUnit(false)));
    return text;
}

} // namespace

// ---- the number helpers ------------------------------------------------------------------------------

CNum0 RoundToAmountUnit(const CNum& amount, bool inUnits)
{
    CNum0 result;
    const int unit = GetReportUnitDivisor();
    // With any other divisor the amount is passed on without rounding to a unit, and inUnits makes
    // no difference.
    if (unit != 1000 && unit != 1000000) {
        result = amount;
        return result;
    }
    if (amount.IsError()) {
        result.SetErrorQuiet();
        return result;
    }
    const std::int64_t whole = amount.GetScaled() / CNum::kScale;
    const std::int64_t half = unit / 2;
    // Half a unit is added away from zero and the division cuts toward zero. With unit 1000,
    // 1499.99 has lost its öre and gives 1499 + 500 = 1999, so 1; -1500 gives -2000, so -2. Zero
    // takes the minus branch, where -500 / 1000 is still 0.
    const std::int64_t quotient = (whole > 0 ? whole + half : whole - half) / unit;
    std::int64_t units = inUnits ? quotient : quotient * unit;
    std::int64_t scaled = 0;
    // Rounding up near the end of the range can leave 64 bits when scaled again; the result is
    // then an error and not a wrapped number.
    if (__builtin_mul_overflow(units, CNum::kScale, &scaled)) {
        result.SetErrorQuiet();
        return result;
    }
    result.SetScaled(scaled, false, 0);
    return result;
}

CString FormatUnitAmount(const CNum& amount)
{
    // In kronor the amount comes back with its öre, which the text would cut off; it prints
    // rounded as in the other units.
    return CNum0::Rounded(RoundToAmountUnit(amount, true)).FormatText(NUMFMT_GROUPED);
}

CString PercentOf(const CNum& part, const CNum& whole)
{
    if (part.IsError() || whole.IsError())
        return "#";
    // The zero test must come before the division below. It also separates a row without any
    // amounts, which stays blank, from a part that has no whole.
    if (IsZero(whole))
        return IsZero(part) ? CString() : CString("*");
    // Two negative amounts do have a share: -50 of -200 gives 25.
    if (NotNegative(part) != NotNegative(whole))
        return "*";
    CNum2 percent;
    percent.AssignDouble(part.AsDouble() / whole.AsDouble() * 100.0);
    return LimitedPercent(percent);
}

CString PercentChange(const CNum& current, const CNum& previous)
{
    if (current.IsError() || previous.IsError())
        return "#";
    if (IsZero(previous))
        return IsZero(current) ? CString() : CString("*");
    if (NotNegative(current) != NotNegative(previous))
        return "*";
    const double now = current.AsDouble();
    const double before = previous.AsDouble();
    // The difference is turned for a negative previous amount, and the division by that amount
    // turns it back, so a rise is positive on either side of zero. From 200 to 250 is 50 / 200 =
    // 25; from -200 to -150 is -50 / -200 = 25; from -200 to -250 is 50 / -200 = -25.
    const double difference = before > 0 ? now - before : before - now;
    CNum1 percent;
    percent.AssignDouble(difference / before * 100.0);
    return LimitedPercent(percent);
}

CString AppendPercentSign(const CString& text)
{
    if (text.IsEmpty())
        return text;
    for (const char* marker : kMarkers)
        if (text == marker)
            return text;
    return text + " %";
}

// ---- ResultAnalysisRow -----------------------------------------------------------------------------

void ResultAnalysisRow::Setup(const char* rowName, const char* intervals, int isComputed, int hasRuleAbove,
                              int hasSpaceAfter)
{
    name = rowName ? rowName : "";
    computed = isComputed;
    ruleAbove = hasRuleAbove;
    spaceAfter = hasSpaceAfter;
    std::vector<int> numbers;
    CKontoHanterare::ParseAccountRangeList(intervals, numbers);
    accounts.clear();
    // Negative numbers have to be sorted out before the cast, which would make large unsigned
    // numbers of them.
    for (int n : numbers)
        if (n >= 0 && n <= 9999)
            accounts.push_back(static_cast<unsigned>(n));
}

const CNum& ResultAnalysisRow::Amount(int column) const
{
    // Any column other than 0 and 1 reads the budget. The reference points into the row and lasts
    // only as long as the row does.
    return column == 0 ? current : column == 1 ? previous : budget;
}

bool ResultAnalysisRow::HasAccount(unsigned number) const
{
    return std::find(accounts.begin(), accounts.end(), number) != accounts.end();
}

void ResultAnalysisRow::AddRoundedRow(const ResultAnalysisRow& row)
{
    // Each member is rounded before it is added, so in thousands a sum agrees with the rows
    // printed above it: 1400 and 1400 print as 1 and 1 and add up to 2000, where the exact 2800
    // would print as 3.
    current += RoundToAmountUnit(row.current, false);
    previous += RoundToAmountUnit(row.previous, false);
    budget += RoundToAmountUnit(row.budget, false);
}

void ResultAnalysisRow::Recompute()
{
    // Without exactly a part and a whole the row loses its percent mark and is summed like any
    // other.
    if (percentRow && members.size() != 2)
        percentRow = 0;
    // The members are added to what the row already holds. A second call would count them twice,
    // so the rows must be reset first, as BuildRows does. A row without members keeps its own
    // balances.
    if (!percentRow)
        for (const ResultAnalysisRow* member : members)
            if (member)
                AddRoundedRow(*member);
    // This has to follow the summing. In a percent row both amounts are still zero, which gives an
    // empty text.
    change = PercentChange(current, previous);
}

CString ResultAnalysisRow::GetPercentText(int column) const
{
    // The share is worked out from the members when asked for, so it is right only after they have
    // been computed.
    if (members.size() < 2 || !members[0] || !members[1])
        return "#";
    return PercentOf(members[0]->Amount(column), members[1]->Amount(column));
}

// ---- CResultatAnalys --------------------------------------------------------------------------------

CResultatAnalys::CResultatAnalys(int withBudget) : m_withBudget(withBudget ? 1 : 0)
{
    BuildRows();
}

CResultatAnalys::~CResultatAnalys() = default;

void CResultatAnalys::BuildRows()
{
    for (int i = 0; i < kRowCount; ++i) {
        const RowDefinition& definition = kRows[i];
        ResultAnalysisRow& row = m_rows[static_cast<size_t>(i)];
        // Clears amounts and members left from an earlier run, so that BuildRows can be called
        // again without doubling anything.
        row = ResultAnalysisRow();
        CString name = LoadResString(IDS_RA_FIRST_ROW + static_cast<unsigned>(i));
        if (i == kValueAddedRow)
            name = WithAmountUnit(name);
        row.Setup(name, definition.accounts, definition.computed, definition.ruleAbove, definition.spaceAfter);
        // The array never moves its elements, so a pointer to a row stays valid when that row is
        // reset or filled later.
        for (int member : definition.members)
            row.members.push_back(&m_rows[static_cast<size_t>(member)]);
        row.percentRow = i == kValueAddedPercentRow ? 1 : 0;
    }

    CKontoHanterare& chart = GetKontoHanterare();
    const int count = chart.GetAccountCount();
    for (int i = 0; i < count; ++i) {
        const CKonto* account = chart.GetAccountAt(i);
        if (!account)
            continue;
        const CNum2 closing = account->GetClosingBalance();
        const CNum2& before = account->m_PrevYearBalance;
        const CNum2& budget = account->m_Budget;
        if (IsZero(closing) && IsZero(before) && IsZero(budget))
            continue;
        CString base;
        base.Format("%d", account->m_BaseAccount);
        // The row follows from the base account, not from the account's place in the chart.
        // Accounts that no row lists are left out of the analysis.
        ResultAnalysisRow* row = FindRowForAccount(base);
        if (!row)
            continue;
        // The sign is turned here, once, for all three amounts: a closing balance of -1000 enters
        // as 1000 and one of 600 as -600. The sums can therefore simply add costs to income, here
        // to 400.
        CNum negated;
        CNum::Negate(closing, negated);
        row->current += negated;
        CNum::Negate(before, negated);
        row->previous += negated;
        CNum::Negate(budget, negated);
        row->budget += negated;
    }

    // Table order matters: row 8 adds rows 3 and 7, which must be complete by then.
    for (ResultAnalysisRow& row : m_rows)
        if (row.computed)
            row.Recompute();
}

ResultAnalysisRow* CResultatAnalys::FindRowForAccount(const char* baseAccount)
{
    // Null and text that does not start with a number both become 0 and fall out at the range
    // test.
    const long number = baseAccount ? std::strtol(baseAccount, nullptr, 10) : 0;
    if (number < 1000 || number > 9999)
        return nullptr;
    // The search stops at the first match, so a balance lands in one row only, even if intervals
    // were made to overlap.
    for (ResultAnalysisRow& row : m_rows)
        if (row.HasAccount(static_cast<unsigned>(number)))
            return &row;
    return nullptr;
}

bool CResultatAnalys::PrintPageHeading(int, int pageInSection)
{
    BuildPageHeader(GetBokfData(), false, false, this, LoadResString(IDS_RA_TITLE), pageInSection);
    NewLine(100);
    NewLine(100);
    return true;
}

int CResultatAnalys::Print(int)
{
    // A first fiscal year has no previous year to compare with: as the statements, the analysis
    // then prints neither its column nor the change, and the year's own amounts stand where the
    // previous year's would.
    const CBokfData& data = GetBokfData();
    const bool twoYears = data.m_PrevYearStart.IsValid() || data.m_PrevYearEnd.IsValid();
    // Right edges with two years: 49 current, 66 change, 83 previous and 100 budget, or 66, 83 and
    // 100 without a budget. With one year the current amounts stand at 83 beside a budget, else at
    // 100.
    const int change = m_withBudget ? 66 : 83;
    const int currentRight = twoYears ? change - 17 : m_withBudget ? 83 : 100;
    const int previousRight = m_withBudget ? 83 : 100;
    constexpr int kBudgetRight = 100;

    const int year = data.m_FiscalYearEnd.IsValid() ? data.m_FiscalYearEnd.GetYear() : 0;
    const CString yearText = YearText(year);
    const CString previousYearText = year > 0 ? YearText(year - 1) : CString();

    EndSection();

    const CString face = GetPrintoutFonts().tableFace.IsEmpty() ? CString(kDefaultFace) : GetPrintoutFonts().tableFace;
    const int size = PrintoutFontSize(90);
    const CString outcome = LoadResString(IDS_RA_OUTCOME);
    SetFont(face, kDefaultPitchAndFamily, size, false, true);
    PrintTextAt(0, WithAmountUnit(LoadResString(IDS_RA_AMOUNTS_IN)));
    PrintRight(currentRight, outcome + yearText);
    if (twoYears) {
        PrintRight(change, LoadResString(IDS_RA_CHANGE));
        PrintRight(previousRight, outcome + previousYearText);
    }
    if (m_withBudget)
        PrintRight(kBudgetRight, LoadResString(IDS_RA_BUDGET) + yearText);
    NewLine(100);
    HLine(0, 100);
    NewLine(100);

    // Texts can be empty, as the share of nothing in nothing is; those columns are left blank.
    auto printRight = [this](int x, const CString& text) {
        if (!text.IsEmpty())
            PrintRight(x, text);
    };
    for (int i = 0; i < kRowCount; ++i) {
        const ResultAnalysisRow& row = m_rows[static_cast<size_t>(i)];
        // Only account rows are dropped when empty. Computed rows print even at zero, so the frame
        // of the analysis is the same for every company.
        if (!row.computed && IsZero(row.current) && IsZero(row.previous) && IsZero(row.budget))
            continue;
        if (row.ruleAbove) {
            // Each rule is 12 wide and ends at the right edge of its column; the budget's 88 is
            // 100 - 12.
            HLine(currentRight - 12, currentRight);
            if (twoYears) {
                HLine(previousRight - 12, previousRight);
                HLine(change - 12, change);
            }
            if (m_withBudget)
                HLine(88, kBudgetRight);
            NewLine(10);
        }
        SetFont(face, kDefaultPitchAndFamily, size, row.computed != 0, false);
        PrintTextAt(0, row.name);
        // Only the name of a computed row is bold; the amounts go back to the plain face.
        SetFont(face, kDefaultPitchAndFamily, size, false, false);
        if (row.percentRow) {
            printRight(currentRight, AppendPercentSign(row.GetPercentText(0)));
            if (twoYears)
                printRight(previousRight, AppendPercentSign(row.GetPercentText(1)));
            if (m_withBudget)
                printRight(kBudgetRight, AppendPercentSign(row.GetPercentText(2)));
        } else {
            printRight(currentRight, FormatUnitAmount(row.current));
            if (twoYears) {
                // The change is worked out only for computed rows; in the others the text is still
                // empty.
                if (row.computed)
                    printRight(change, AppendPercentSign(row.change));
                printRight(previousRight, FormatUnitAmount(row.previous));
            }
            if (m_withBudget)
                printRight(kBudgetRight, FormatUnitAmount(row.budget));
        }
        // A rule sits closer under the amounts: 85 here and 10 after the rule replace the usual
        // 100. The rows with a rule in the table are all computed, so the next row is sure to
        // print.
        const bool nextHasRule = i + 1 < kRowCount && m_rows[static_cast<size_t>(i + 1)].ruleAbove;
        NewLine(nextHasRule ? 85 : 100);
        if (row.computed)
            NewLine(20);
        if (row.spaceAfter)
            NewLine(60);
    }
    PageBreak();
    return 1;
}
