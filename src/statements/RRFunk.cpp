/*
 * Builds an income statement with costs classified by function from a fixed list of rows, and
 * keeps the names and adjustments that can be edited in it. CRRFunkData creates one cell object
 * for each row and ties it by pointer to the stored figures, so an edit changes those directly.
 * Prepare must run before amounts are read: it spreads the account balances over the rows by base
 * account, works out the report amounts when printing, and then passes running totals down the
 * rows. Row order therefore matters, since each sum row takes the total of everything above it.
 * The same rows can also be written as a keyword file.
 */
#include "statements/RRFunk.h"

#include "data/BokfData.h"
#include "data/Konto.h"
#include "data/KontoHanterare.h"
#include "platform/os/FileSystem.h"
#include "report/ReportElement.h"
#include "report/ReportUnit.h"
#include "statements/StatementContext.h"
#include "system/SieFile.h"
#include "values/StrUtil.h"

#include <cstdlib>

namespace {

// Two English texts end with a blank, as the statement has always had them.
const char kRowTable[] =
    "Nettoomsättning^^Net sales;1\t"
    "Kostnad för sålda varor^^Costs of goods sold;2\t"
    "Bruttoresultat^^Gross profit;3\t"
    "Försäljningskostnader^^Selling expenses;4\t"
    "Administrationskostnader^^Administrative expenses;5\t"
    "Forsknings- och utvecklingskostnader^^Research and development costs;6\t"
    "Jämförelsestörande poster^^Items affecting comparability;7\t"
    "Övriga rörelseintäkter^^Other operating income;8\t"
    "Övriga rörelsekostnader^^Other operating expenses;9\t"
    "Rörelseresultat^^Operating profit ;10\t"
    "Resultat från finansiella poster^^Profit from financial items;11\t"
    "Resultat från andelar i koncernföretag^^Profit from participations in group companies;21\t"
    "Resultat från andelar i intresseföretag^^Profit from participations in assocciated companies;22\t"
    "Resultat från övriga värdepapper och fordringar som är anläggningstillgångar^^"
    "Profit from other securities and receivables accounted for as non-current assets;23\t"
    "Övriga ränteintäkter och liknande resultatposter^^Other interest income and similar profit items;13\t"
    "Räntekostnader och liknande resultatposter^^Interest expense and similar profit items;14\t"
    "Resultat efter finansiella poster^^Profit after financial items;15\t"
    "Extraordinära intäkter och kostnader^^Extraordinary income and expenses ;16\t"
    "Bokslutsdispositioner^^Appropriations;17\t"
    "Skatt på årets resultat^^Tax on profit for the year;19\t"
    "Övriga skatter^^Other taxes;24\t"
    "Årets resultat^^Net profit for the year;20";

// Must equal the Swedish name in the row table, or the written keyword file lacks the marks for
// the rounding row.
const char kRoundingRowName[] = "Administrationskostnader";

CString Grouped(const CNum2& amount)
{
    return amount.FormatText(NUMFMT_GROUPED);
}

// A cell text read back as an amount; an empty text is an empty amount.
CNum2 ParseAmount(const CString& text)
{
    CNum2 amount;
    amount.ParseText(text);
    return amount;
}

// Parses into the amount; a text that does not parse leaves its error state.
void ParseInto(CNum2& amount, const char* text)
{
    amount.ParseText(text ? text : "");
}

// RoundToUnits writes into its own object, so the argument stays as it was.
CNum2 RoundedToUnits(const CNum2& amount)
{
    CNum2 rounded;
    rounded.RoundToUnits(amount);
    return rounded;
}

// An amount in error is not zero; it is neither blanked nor passed over and stays visible in the
// row.
bool IsZero(const CNum2& amount)
{
    return !amount.IsError() && amount.GetScaled() == 0;
}

// An adjustment as the keyword file holds it: "." and two decimals, nothing for an empty one.
CString PlainAmount(const CNum2* amount)
{
    if (!amount || amount->IsEmpty())
        return CString();
    return amount->FormatText(NUMFMT_PLAIN, '.', NUMCHAR_NONE);
}

} // namespace

CString GetRRFunkRowTable()
{
    return CString(kRowTable);
}

// The text table is taken apart on the first call, and later calls share the result. The entries
// come in table order, which is the position used for the stored figures; the id is a separate
// number and does not follow that order.
const std::array<CRRFunkTableEntry, CRRFunkFigures::kRows>& GetRRFunkTableEntries()
{
    static const std::array<CRRFunkTableEntry, CRRFunkFigures::kRows> entries = [] {
        std::array<CRRFunkTableEntry, CRRFunkFigures::kRows> result;
        const CString table = GetRRFunkRowTable();
        int start = 0;
        // The table must hold as many fields as the array has entries. The last field has no tab
        // after it, so it runs to the end of the text and start falls back to 0; an extra entry
        // would read the first field again.
        for (CRRFunkTableEntry& entry : result) {
            int tab = table.Find('\t', start);
            CString field = tab < 0 ? table.Mid(start) : table.Mid(start, tab - start);
            // The id follows the last semicolon, so a name may contain one itself.
            // "Bruttoresultat^^Gross profit;3" gives the two names and id 3.
            int semicolon = field.ReverseFind(';');
            SplitBilingualText(field.Left(semicolon), entry.swedish, entry.english);
            entry.id = std::atoi(field.Mid(semicolon + 1).GetString());
            start = tab + 1;
        }
        return result;
    }();
    return entries;
}

// Clears the figures first and then hands over all names in one call, each joined from its Swedish
// and English part.
void ResetRRFunkFiguresToTable(CRRFunkFigures& figures)
{
    figures.Clear();
    std::array<CString, CRRFunkFigures::kRows> names;
    for (int i = 0; i < CRRFunkFigures::kRows; ++i) {
        const CRRFunkTableEntry& entry = GetRRFunkTableEntries()[static_cast<size_t>(i)];
        names[static_cast<size_t>(i)] = JoinBilingualText(entry.swedish, entry.english);
    }
    figures.ResetNames(names);
}

// Turns names stored in Swedish alone into two-language names. Only a name equal to the table's
// Swedish text, ignoring case, is changed, so a name the user has altered stays, and running it
// again changes nothing.
void ConvertRRFunkNames(CRRFunkFigures& figures)
{
    for (int i = 0; i < CRRFunkFigures::kRows; ++i) {
        const CRRFunkTableEntry& entry = GetRRFunkTableEntries()[static_cast<size_t>(i)];
        if (CompareNoCaseSv(figures[i].text, entry.swedish) == 0)
            figures[i].text = JoinBilingualText(entry.swedish, entry.english);
    }
}

// ---- CCellContent ----------------------------------------------------------------------------

CCellContent::~CCellContent() = default;

// A row of the base kind keeps its key but takes no accounts, so its account list stays empty.
void CCellContent::SetIntervals(const char* /*text*/, int key)
{
    m_RowKey = key;
}

// Columns are numbered alike for all rows: 0 is the name, 1 and 3 are the current and previous
// year's amounts, 2 and 4 their adjustments. The base kind has only the name.
CString CCellContent::GetText(int column, bool /*reportUnit*/) const
{
    if (column == 0 && m_Name)
        return *m_Name;
    return CString();
}

bool CCellContent::IsEditable(int /*column*/) const { return false; }
// The operations on amounts do nothing here, so CRRFunkData can run them over all rows without
// asking for the kind; headings and empty rows let the running totals pass unchanged.
void CCellContent::ClearAmounts(bool /*reportFields*/) {}
void CCellContent::AddAmounts(const CNum2& /*current*/, const CNum2& /*previous*/, bool /*reportFields*/) {}
void CCellContent::Accumulate(CNum2& /*current*/, CNum2& /*previous*/, bool /*reportFields*/) {}
void CCellContent::ComputeReportAmounts(bool /*scale*/) {}

// The text goes through m_Name into the stored figures. An empty row has no name to write to and
// refuses.
bool CCellContent::SetText(int column, const char* text)
{
    if (column != 0 || !m_Name)
        return false;
    *m_Name = text ? text : "";
    return true;
}

bool CCellContent::IsSum() const { return false; }
int CCellContent::GetUnitCount() const { return 1; }
bool CCellContent::HasText() const { return m_Name != nullptr; }
void CCellContent::RoundReportAmounts() {}
CString CCellContent::GetReportAmountText(bool /*previousYear*/) const { return CString(); }

// The level line ("NIVÅ " with its blank, so that two blanks stand before the level), the end
// record and an empty line.
bool CCellContent::WriteLevelAndEnd(CSieFile& file) const
{
    // The writes are chained, so the first one that fails ends the record and the failure reaches
    // the caller.
    return (file.WriteRecord("NIVÅ ", "1") && file.WriteRecord("SLUT") && file.WriteLine(""));
}

bool CCellContent::WriteKeywords(CSieFile& file) const
{
    // An empty row leaves a single blank after the keyword.
    return file.WriteRecord("TOMRAD", m_Name ? m_Name->GetString() : "") && WriteLevelAndEnd(file);
}

// ---- CCellContentSumma -----------------------------------------------------------------------

CString CCellContentSumma::GetText(int column, bool reportUnit) const
{
    if (column == 1)
        return Grouped(m_Current);
    if (column == 3)
        return Grouped(m_Previous);
    return CCellContent::GetText(column, reportUnit);
}

// Only the name of a sum can be edited; its amounts come from the rows above it.
bool CCellContentSumma::IsEditable(int column) const { return column == 0; }

// A sum takes over the running totals and leaves them as they are, so the sums build on one
// another. Rows of 1000 and -600 give 400 at the first sum, and a further -150 gives 250 at the
// next.
void CCellContentSumma::Accumulate(CNum2& current, CNum2& previous, bool /*reportFields*/)
{
    m_Current = current;
    m_Previous = previous;
}

bool CCellContentSumma::IsSum() const { return true; }
bool CCellContentSumma::HasText() const { return true; }
// The totals reaching a sum come from rows that are rounded already, so there is nothing to round
// here.
void CCellContentSumma::RoundReportAmounts() {}

CString CCellContentSumma::GetReportAmountText(bool previousYear) const
{
    return Grouped(previousYear ? m_Previous : m_Current);
}

bool CCellContentSumma::WriteKeywords(CSieFile& file) const
{
    return file.WriteRecord("SUMMA", m_Name ? m_Name->GetString() : "") && WriteLevelAndEnd(file);
}

// ---- CCellContentRad -------------------------------------------------------------------------

CCellContentRad::~CCellContentRad() = default;

// The text is kept as given, because the keyword file writes it back, and is also expanded into
// single account numbers. The old numbers are cleared so that a second call replaces them.
void CCellContentRad::SetIntervals(const char* text, int key)
{
    m_IntervalText = text ? text : "";
    m_AccountNumbers.clear();
    CKontoHanterare::ParseAccountRangeList(m_IntervalText, m_AccountNumbers);
    m_RowKey = key;
}

// Outside report mode the booked amount is shown, zero included. In report mode the amounts from
// ComputeReportAmounts are shown.
CString CCellContentRad::GetText(int column, bool reportUnit) const
{
    if (column != 1 && column != 3)
        return CCellContent::GetText(column, reportUnit);
    const bool previous = column == 3;
    if (!reportUnit)
        return Grouped(previous ? m_Previous : m_Current);
    // Both years must be zero for the cells to be blank, and the booked amounts are tested. An
    // amount that merely rounds to zero still shows.
    if (IsZero(m_Current) && IsZero(m_Previous))
        return CString();
    return Grouped(previous ? m_ReportPrevious : m_ReportCurrent);
}

bool CCellContentRad::IsEditable(int column) const { return column == 0; }

// The booked amounts and the report amounts are separate pairs; the flag picks the one to reset
// and leaves the other alone.
void CCellContentRad::ClearAmounts(bool reportFields)
{
    CNum2& current = reportFields ? m_ReportCurrent : m_Current;
    CNum2& previous = reportFields ? m_ReportPrevious : m_Previous;
    current = CNum2();
    previous = CNum2();
}

void CCellContentRad::AddAmounts(const CNum2& current, const CNum2& previous, bool reportFields)
{
    (reportFields ? m_ReportCurrent : m_Current) += current;
    (reportFields ? m_ReportPrevious : m_Previous) += previous;
}

// Adds the row's amounts to the totals that the next row receives. Both arguments are input and
// output.
void CCellContentRad::Accumulate(CNum2& current, CNum2& previous, bool reportFields)
{
    current += reportFields ? m_ReportCurrent : m_Current;
    previous += reportFields ? m_ReportPrevious : m_Previous;
}

// Keeps each amount twice: exact, for ComputeResults to round from, and in the report unit, for
// display and summing. The booked amounts are not touched.
void CCellContentRad::ComputeReportAmounts(bool scale)
{
    m_ReportKronorCurrent = m_Current;
    m_ReportKronorPrevious = m_Previous;
    m_ReportCurrent = scale ? AmountInReportUnit(m_Current) : m_Current;
    m_ReportPrevious = scale ? AmountInReportUnit(m_Previous) : m_Previous;
}

// A text that cannot be parsed is still accepted here and leaves the amount in its error state.
bool CCellContentRad::SetText(int column, const char* text)
{
    if (column == 1 || column == 3) {
        ParseInto(column == 1 ? m_Current : m_Previous, text);
        return true;
    }
    return CCellContent::SetText(column, text);
}

int CCellContentRad::GetUnitCount() const { return 1; }
bool CCellContentRad::HasText() const { return true; }

void CCellContentRad::RoundReportAmounts()
{
    m_ReportCurrent = RoundedToUnits(m_ReportCurrent);
    m_ReportPrevious = RoundedToUnits(m_ReportPrevious);
}

CString CCellContentRad::GetReportAmountText(bool previousYear) const
{
    return Grouped(previousYear ? m_ReportPrevious : m_ReportCurrent);
}

// The interval record is left out for a row without accounts. The closing record is up to the
// caller, as an input row has more to write first.
bool CCellContentRad::WriteHeadAndIntervals(CSieFile& file) const
{
    return (file.WriteRecord("RUBRIK", m_Name ? m_Name->GetString() : "") && file.WriteRecord("NIVÅ ", "1") &&
           (m_IntervalText.IsEmpty() || file.WriteRecord("INTERVALL ", m_IntervalText)));
}

bool CCellContentRad::WriteKeywords(CSieFile& file) const
{
    return WriteHeadAndIntervals(file) && file.WriteRecord("SLUT") && file.WriteLine("");
}

// ---- CCellContentInmatningRad ----------------------------------------------------------------

CString CCellContentInmatningRad::GetText(int column, bool reportUnit) const
{
    // The adjustments are shown only outside report mode. In report mode they are already part of
    // the amounts, and columns 2 and 4 come back empty.
    if ((column == 2 || column == 4) && !reportUnit) {
        const CNum2* adjustment = column == 2 ? m_CurrentAdjustment : m_PreviousAdjustment;
        return adjustment ? Grouped(*adjustment) : CString();
    }
    if ((column == 1 || column == 3) && reportUnit) {
        const bool previous = column == 3;
        const CNum2* adjustment = previous ? m_PreviousAdjustment : m_CurrentAdjustment;
        // The report shows what remains after the adjustment: 1000 booked with an adjustment of
        // 200 gives 800, which is then scaled. The booked amount itself is not changed.
        CNum2 difference = previous ? m_Previous : m_Current;
        if (adjustment)
            difference -= *adjustment;
        // Each year is blanked on its own here, where an ordinary row goes blank only if both
        // years are zero.
        if (IsZero(difference))
            return CString();
        return Grouped(ScaleAmountToReportUnit(difference));
    }
    return CCellContentRad::GetText(column, reportUnit);
}

bool CCellContentInmatningRad::IsEditable(int column) const
{
    return column == 0 || column == 2 || column == 4;
}

void CCellContentInmatningRad::Accumulate(CNum2& current, CNum2& previous, bool reportFields)
{
    CCellContentRad::Accumulate(current, previous, reportFields);
    // ComputeReportAmounts has already taken the adjustments into the report amounts, so applying
    // them again would count them twice.
    if (reportFields)
        return;
    const bool reversed = IsResultSignReversed();
    for (auto [total, adjustment] : {std::pair{&current, m_CurrentAdjustment}, std::pair{&previous, m_PreviousAdjustment}}) {
        if (!adjustment)
            continue;
        if (reversed)
            *total -= *adjustment;
        else
            *total += *adjustment;
    }
}

// The adjustment is taken off before scaling, so that the exact amounts that ComputeResults rounds
// from already include it.
void CCellContentInmatningRad::ComputeReportAmounts(bool scale)
{
    CNum2 current = m_Current;
    CNum2 previous = m_Previous;
    if (m_CurrentAdjustment)
        current -= *m_CurrentAdjustment;
    if (m_PreviousAdjustment)
        previous -= *m_PreviousAdjustment;
    m_ReportKronorCurrent = current;
    m_ReportKronorPrevious = previous;
    m_ReportCurrent = scale ? AmountInReportUnit(current) : current;
    m_ReportPrevious = scale ? AmountInReportUnit(previous) : previous;
}

bool CCellContentInmatningRad::SetText(int column, const char* text)
{
    // An adjustment is written straight into the stored figures through its pointer. A row that
    // was never tied to stored figures refuses the text.
    if (column == 2 || column == 4) {
        CNum2* adjustment = column == 2 ? m_CurrentAdjustment : m_PreviousAdjustment;
        if (!adjustment)
            return false;
        ParseInto(*adjustment, text);
        return true;
    }
    if (column >= 0 && column <= 3)
        return CCellContentRad::SetText(column, text);
    return false;
}

int CCellContentInmatningRad::GetUnitCount() const { return 1; }
bool CCellContentInmatningRad::HasText() const { return true; }

// Writes the head, then the current and previous year's adjustments, then any rounding marks, and
// closes the record last.
bool CCellContentInmatningRad::WriteKeywords(CSieFile& file) const
{
    bool ok = WriteHeadAndIntervals(file) && file.WriteRecord("TILLÄGG 0", PlainAmount(m_CurrentAdjustment)) &&
              file.WriteRecord("TILLÄGG -1", PlainAmount(m_PreviousAdjustment));
    // The row that takes the rounding difference is marked as a template marks it. The stored
    // name is normally two-language; its Swedish part decides.
    if (ok && m_Name) {
        CString swedish, english;
        SplitBilingualText(*m_Name, swedish, english);
        if (CompareNoCaseSv(swedish, kRoundingRowName) == 0)
            ok = file.WriteRecord("AVRUNDNINGDIFF 0") && file.WriteRecord("AVRUNDNINGDIFF -1");
    }
    return ok && file.WriteRecord("SLUT") && file.WriteLine("");
}

// ---- CRRFunkData ------------------------------------------------------------------------------

namespace {

// Headings and empty rows become the same class; what sets them apart is that a heading has a
// position and with it a name.
enum RowKind { KIND_INPUT, KIND_SUM, KIND_EMPTY, KIND_HEADING };

// One line of the fixed layout, in the order in which the rows are shown and summed.
struct RowLayout
{
    RowKind kind;
    int position;  // in the row table and the stored figures; -1 for an empty row
    const char* intervals;
    int key;
};

// A sum covers all input rows above it, so moving a row changes the sums it belongs to. The keys
// do not follow the order and say nothing about a row's place. Base accounts outside the intervals
// have no row: 7000-7899 are in none of them, and SumPersonnelAndDepreciation totals that range
// separately.
const RowLayout kRowLayouts[CRRFunkData::kRowCount] = {
    {KIND_INPUT, 0, "3000-3799", 2000000001},
    {KIND_INPUT, 1, "3800-3899,4000-5699", 2000000002},
    {KIND_SUM, 2, "", 2000000003},
    {KIND_EMPTY, -1, "", 2000000004},
    {KIND_INPUT, 3, "5700-6099", 2000000005},
    {KIND_INPUT, 4, "6100-6999", 2000000006},
    {KIND_INPUT, 5, "", 2000000007},
    {KIND_INPUT, 6, "7910-7919", 2000000008},
    {KIND_INPUT, 7, "3900-3999", 2000000009},
    {KIND_INPUT, 8, "7900-7909,7920-7999", 2000000010},
    {KIND_SUM, 9, "", 2000000011},
    {KIND_EMPTY, -1, "", 2000000012},
    {KIND_HEADING, 10, "", 2000000013},
    {KIND_INPUT, 11, "8000-8090", 2000000028},
    {KIND_INPUT, 12, "8100-8199", 2000000029},
    {KIND_INPUT, 13, "8200-8299", 2000000030},
    {KIND_INPUT, 14, "8300-8399", 2000000015},
    {KIND_INPUT, 15, "8400-8499", 2000000016},
    {KIND_SUM, 16, "", 2000000017},
    {KIND_EMPTY, -1, "", 2000000018},
    {KIND_INPUT, 17, "8700-8799", 2000000019},
    {KIND_INPUT, 18, "8800-8899", 2000000023},
    {KIND_INPUT, 19, "8900-8979", 2000000026},
    {KIND_INPUT, 20, "8980-8989", 2000000031},
    {KIND_SUM, 21, "", 2000000027},
};

// Sizes the lookup table so that a four-digit account number can be used directly as its index.
constexpr int kAccountLimit = 10000;

} // namespace

// Works on the figures in the bookkeeping data themselves, not on a copy, so edits to the rows are
// edits to that data.
CRRFunkData::CRRFunkData() : CRRFunkData(GetBokfData().m_RRFunk) {}

// Keeps a reference to the figures, and the rows keep pointers into them, so the figures must
// outlive this object. In m_RowOfAccount -1 stands for an account without a row.
CRRFunkData::CRRFunkData(CRRFunkFigures& figures) : m_Figures(figures), m_RowOfAccount(kAccountLimit, -1)
{
    m_Rows.reserve(kRowCount);
    for (const RowLayout& layout : kRowLayouts) {
        std::unique_ptr<CCellContent> row;
        switch (layout.kind) {
        case KIND_INPUT: row = std::make_unique<CCellContentInmatningRad>(); break;
        case KIND_SUM: row = std::make_unique<CCellContentSumma>(); break;
        case KIND_EMPTY:
        case KIND_HEADING: row = std::make_unique<CCellContent>(); break;
        }
        AddRow(std::move(row), layout.position, layout.intervals, layout.key);
    }
    BuildNameIdMap();
}

CRRFunkData::~CRRFunkData()
{
    m_NameIds.clear();
    m_Rows.clear();
}

// Ties a row to its stored name and adjustments and enters its accounts in the lookup table. A
// negative position makes an empty row, without a name and with table id 0.
void CRRFunkData::AddRow(std::unique_ptr<CCellContent> row, int position, const char* intervals, int key)
{
    if (position >= 0) {
        CRRFunkFigures::Row& stored = m_Figures[position];
        row->m_Name = &stored.text;
        row->m_TableId = GetRRFunkTableEntries()[static_cast<size_t>(position)].id;
        // Only input rows have adjustments; for headings and sums the cast gives null and just the
        // name is tied.
        if (auto* input = dynamic_cast<CCellContentInmatningRad*>(row.get())) {
            input->m_CurrentAdjustment = &stored.current;
            input->m_PreviousAdjustment = &stored.previous;
        }
    } else {
        row->m_TableId = 0;
    }
    row->SetIntervals(intervals, key);
    // Taken before the row is appended, so it is the index the row is about to get.
    const short index = static_cast<short>(m_Rows.size());
    // The first row to claim an account keeps it. Should two intervals overlap, the account is
    // still counted only once.
    for (int number : row->m_AccountNumbers)
        if (number >= 0 && number < kAccountLimit && m_RowOfAccount[static_cast<size_t>(number)] < 0)
            m_RowOfAccount[static_cast<size_t>(number)] = index;
    m_Rows.push_back(std::move(row));
}

// The ids are looked up by the table's Swedish names, not by the stored ones, so a renamed row is
// still found under its standard name.
void CRRFunkData::BuildNameIdMap()
{
    m_NameIds.clear();
    for (const CRRFunkTableEntry& entry : GetRRFunkTableEntries()) {
        CString id;
        id.Format("%d", entry.id);
        m_NameIds[entry.swedish] = id;
    }
}

// Gives null for an index outside the rows, which the cell methods below rely on. The row remains
// owned by m_Rows.
CCellContent* CRRFunkData::GetRow(int row) const
{
    if (row < 0 || row >= GetRowCount())
        return nullptr;
    return m_Rows[static_cast<size_t>(row)].get();
}

// ---- the computation ----

void CRRFunkData::ClearRowAmounts()
{
    for (auto& row : m_Rows)
        row->ClearAmounts(false);
}

// Returns null both for numbers outside 1000-9999 and for accounts that no interval covers, so
// such balances stay out of the statement.
CCellContent* CRRFunkData::RowOfAccount(int number) const
{
    if (number < 1000 || number > 9999)
        return nullptr;
    const short index = m_RowOfAccount[static_cast<size_t>(number)];
    return index < 0 ? nullptr : m_Rows[static_cast<size_t>(index)].get();
}

void CRRFunkData::DistributeAccountBalances()
{
    // Balances are added to the rows, so without this a second Prepare would double them.
    ClearRowAmounts();
    const bool reversed = IsResultSignReversed();
    CKontoHanterare& chart = GetKontoHanterare();
    const int count = chart.GetAccountCount();
    for (int i = 0; i < count; ++i) {
        const CKonto* account = chart.GetAccountAt(i);
        // The first missing account or account number 0 ends the list.
        if (!account || account->m_Number == 0)
            break;
        CNum2 current = account->GetClosingBalance();
        CNum2 previous = account->m_PrevYearBalance;
        if (reversed) {
            current = CNum2::Negated(current);
            previous = CNum2::Negated(previous);
        }
        // Zero balances have nothing to add, but an amount in error goes on so that the error
        // shows in its row.
        if (IsZero(current) && IsZero(previous) && !current.IsError() && !previous.IsError())
            continue;
        // The base account decides; the account's own number plays no part.
        if (CCellContent* row = RowOfAccount(account->m_BaseAccount))
            row->AddAmounts(current, previous, false);
    }
}

void CRRFunkData::UpdateRowAmounts(bool scale)
{
    for (auto& row : m_Rows)
        row->ComputeReportAmounts(scale);
}

// Passes one pair of totals down through the rows: input rows add to it and sums copy it. With
// skipLast the last row is left alone, which keeps the total that ComputeResults gave it in a
// printout in whole units.
void CRRFunkData::SumRowAmounts(bool reportFields, bool skipLast)
{
    CNum2 current, previous;
    const size_t count = skipLast && !m_Rows.empty() ? m_Rows.size() - 1 : m_Rows.size();
    for (size_t i = 0; i < count; ++i)
        m_Rows[i]->Accumulate(current, previous, reportFields);
}

// Makes the rounded rows agree with the rounded total. Amounts of 100,4, 200,4 and 300,4 add up to
// 601,2, which rounds to 601, while the rows round to 100, 200 and 300, or 600; the difference of
// 1 goes to the rounding row. It needs the exact amounts, so ComputeReportAmounts must have run
// first.
void CRRFunkData::ComputeResults()
{
    // Every row rounds once, from its exact amount; so does the total. A difference added to a
    // row that is still to be rounded could be rounded away again (-0,5 + 1 rounds to 1, not
    // to 0), so the rounding row takes it onto its own rounded amount.
    CNum2 exact[2], rounded[2];
    for (auto& row : m_Rows) {
        // Sum rows are not of this type and are left out, as their amounts would otherwise be
        // counted again.
        const auto* amounts = dynamic_cast<const CCellContentRad*>(row.get());
        if (!amounts)
            continue;
        for (int year = 0; year < 2; ++year) {
            const CNum2& amount = year == 0 ? amounts->m_ReportKronorCurrent : amounts->m_ReportKronorPrevious;
            exact[year] += amount;
            rounded[year] += RoundToReportUnit(amount);
        }
    }
    CNum2 total[2], difference[2];
    for (int year = 0; year < 2; ++year) {
        total[year] = RoundToReportUnit(exact[year]);
        difference[year] = CNum2::Minus(total[year], rounded[year]);
    }
    // The rounding row is set anew from its exact amount before the difference is added, so it
    // holds a whole amount and the later rounding of all rows does not change it.
    if (auto* rounding = dynamic_cast<CCellContentRad*>(m_Rows[kRoundingRow].get())) {
        rounding->m_ReportCurrent = RoundToReportUnit(rounding->m_ReportKronorCurrent);
        rounding->m_ReportPrevious = RoundToReportUnit(rounding->m_ReportKronorPrevious);
        rounding->AddAmounts(difference[0], difference[1], true);
    }
    // On a sum row Accumulate assigns, so the last sum gets the rounded exact total.
    if (m_Rows.back()->IsSum())
        m_Rows.back()->Accumulate(total[0], total[1], true);
}

// Comes after ComputeResults, which works from the exact amounts, and before the sums, which must
// add up the rounded amounts that the reader sees.
void CRRFunkData::RoundRowAmounts()
{
    for (auto& row : m_Rows)
        row->RoundReportAmounts();
}

// The order is fixed: balances first, then report amounts, then rounding, and the sums last.
// Without forPrint the report amounts are not refreshed and the sums are taken from the booked
// ones.
void CRRFunkData::Prepare(int printFlags, bool forPrint)
{
    const bool wholeUnits = (printFlags & 4) != 0;
    DistributeAccountBalances();
    if (forPrint) {
        if (wholeUnits) {
            UpdateRowAmounts(true);
            ComputeResults();
            RoundRowAmounts();
        } else {
            UpdateRowAmounts(false);
        }
    }
    SumRowAmounts(forPrint, wholeUnits);
}

// ---- the rows ----

CString CRRFunkData::GetCellText(int row, int column, bool reportUnit, bool whole) const
{
    // A row that does not exist gives an empty text.
    const CCellContent* content = GetRow(row);
    if (!content)
        return CString();
    CString text = content->GetText(column, reportUnit);
    // A name is normally reduced to the language in use; whole asks for the stored two-language
    // text, and the other columns have no language.
    if (column != 0 || whole)
        return text;
    CString swedish, english;
    SplitBilingualText(text, swedish, english);
    return m_Language == 1 ? swedish : english;
}

CString CRRFunkData::GetRowName(int row, int column, bool reportUnit) const
{
    return GetCellText(row, column, reportUnit, false);
}

int CRRFunkData::SetCellText(int row, int column, const char* text)
{
    CCellContent* content = GetRow(row);
    // Editability is tested here because the cells' own SetText does not: an input row's SetText
    // would accept a new booked amount in column 1.
    if (!content || !content->IsEditable(column))
        return 0;
    return content->SetText(column, text) ? 1 : 0;
}

// A row that does not exist is not reported as read-only.
bool CRRFunkData::IsCellReadOnly(int row, int column) const
{
    const CCellContent* content = GetRow(row);
    return content && !content->IsEditable(column);
}

bool CRRFunkData::GetRowNameParts(int row, CString& swedish, CString& english) const
{
    const CCellContent* content = GetRow(row);
    if (!content)
        return false;
    SplitBilingualText(content->GetText(0, false), swedish, english);
    return true;
}

// Both languages are stored as one text. The change goes through SetCellText, so it is refused for
// headings and empty rows, whose names cannot be edited.
bool CRRFunkData::SetRowName(int row, const char* swedish, const char* english)
{
    if (!GetRow(row))
        return false;
    return SetCellText(row, 0, JoinBilingualText(swedish, english)) != 0;
}

int CRRFunkData::GetRowKey(int row) const
{
    const CCellContent* content = GetRow(row);
    return content ? content->m_RowKey : 0;
}

bool CRRFunkData::IsSumRow(int row) const
{
    const CCellContent* content = GetRow(row);
    return content && content->IsSum();
}

// A heading has no accounts either, but its name keeps it from counting as empty.
bool CRRFunkData::IsEmptyRow(int row) const
{
    const CCellContent* content = GetRow(row);
    return content && !content->m_Name && content->m_AccountNumbers.empty();
}

// Returns the table id, not the row index, or -1 for an unknown name.
int CRRFunkData::FindRowIdByName(const char* swedish) const
{
    auto it = m_NameIds.find(CString(swedish ? swedish : ""));
    return it == m_NameIds.end() ? -1 : std::atoi(it->second.GetString());
}

// Reads the current year's booked amount, without adjustment, back from the cell's text. An
// unknown name gives an empty amount, not zero, so the caller can tell the two apart. The balances
// must have been distributed first.
CNum2 CRRFunkData::GetRowAmountByName(const char* swedish) const
{
    CNum2 amount;
    amount.SetEmpty();
    const int id = FindRowIdByName(swedish);
    if (id < 0)
        return amount;
    for (const auto& row : m_Rows)
        if (row->m_TableId == id)
            return ParseAmount(row->GetText(1, false));
    return amount;
}

// Takes the number at the start of the text, so "3010 abc" finds the row of 3010. A text that does
// not begin with a number gives null.
CCellContent* CRRFunkData::FindRowForAccount(const char* baseAccount) const
{
    if (!baseAccount)
        return nullptr;
    char* end = nullptr;
    const long number = std::strtol(baseAccount, &end, 10);
    if (end == baseAccount)
        return nullptr;
    // A number out of range becomes 0, which RowOfAccount rejects; it also keeps a large value
    // from being narrowed to an int.
    return RowOfAccount(number < 0 || number > 9999 ? 0 : static_cast<int>(number));
}

// Adds the balances as booked, without the change of sign that the rows get. The return value is 0
// when a missing account or account number 0 ends the list early and 1 when all accounts were gone
// through; the totals hold what was added either way.
int CRRFunkData::SumPersonnelAndDepreciation(CNum2& current, CNum2& previous)
{
    current = CNum2();
    previous = CNum2();
    CKontoHanterare& chart = GetKontoHanterare();
    const int count = chart.GetAccountCount();
    for (int i = 0; i < count; ++i) {
        const CKonto* account = chart.GetAccountAt(i);
        if (!account || account->m_Number == 0)
            return 0;
        if (account->m_BaseAccount < 7000 || account->m_BaseAccount > 7899)
            continue;
        const CNum2 closing = account->GetClosingBalance();
        if (!IsZero(closing))
            current += closing;
        if (!IsZero(account->m_PrevYearBalance))
            previous += account->m_PrevYearBalance;
    }
    return 1;
}

// The adjustments are read through the cells' texts, so rows of all kinds can be asked alike. A
// text that does not parse, or parses to an error, is passed over instead of spoiling the total.
void CRRFunkData::SumAdjustments(CNum2& current, CNum2& previous) const
{
    current = CNum2();
    previous = CNum2();
    const bool reversed = IsResultSignReversed();
    for (const auto& row : m_Rows) {
        for (int column : {2, 4}) {
            CNum2 amount;
            if (!amount.ParseText(row->GetText(column, false)) || amount.IsError())
                continue;
            if (reversed)
                amount = CNum2::Negated(amount);
            (column == 2 ? current : previous) += amount;
        }
    }
}

// The adjustment columns 2 and 4 have no heading and give an empty text.
CString CRRFunkData::GetColumnHeader(int column)
{
    switch (column) {
    case 0: return LoadResString(30900);
    case 1: return LoadResString(30901);
    case 3: return LoadResString(30902);
    default: return CString();
    }
}

// The whole content is collected in memory, and the file is written only when every row and the
// final record have succeeded. A failure on the way leaves the file at the path as it was.
bool CRRFunkData::WriteKeywordFile(const char* path) const
{
    if (!path || !*path)
        return false;
    CSieFile file(true);
    file.OpenWriteBytes();
    for (const auto& row : m_Rows)
        if (!row->WriteKeywords(file))
            return false;
    if (!file.WriteRecord("FILSLUT"))
        return false;
    return WriteFileAtomically(path, file.TakeWrittenBytes());
}
