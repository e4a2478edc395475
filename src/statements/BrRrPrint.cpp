// The printout of the balance sheet and the income statement from a computed template: the
// plain statement reports with every account and the rounded statements of the annual report,
// abridged or in English, under the common statement column heading.

#include "statements/BrRrMall.h"
#include "statements/StatementContext.h"
#include "statements/StatementGroups.h"
#include "statements/StatementHeading.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "print/PageHeader.h"
#include "report/RepNotMan.h"
#include "report/RepTabell.h"
#include "report/RepVisitorPrint.h"
#include "report/ReportCtrl.h"
#include "report/ReportStyle.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The English titles exist once for each statement: PrintPageHeading tests the language first, so
// a rounded and a plain report share one title in English but not in Swedish.
constexpr unsigned IDS_PRINT_BALANCE_REPORT = 30800;
constexpr unsigned IDS_PRINT_BALANCE_SHEET = 30801;
constexpr unsigned IDS_PRINT_INCOME_REPORT = 30802;
constexpr unsigned IDS_PRINT_INCOME_STATEMENT = 30803;
constexpr unsigned IDS_PRINT_BALANCE_EN = 30804;
constexpr unsigned IDS_PRINT_INCOME_EN = 30805;
constexpr unsigned IDS_PRINT_CREDIT_BALANCE = 30806;
constexpr unsigned IDS_PRINT_DEBIT_BALANCE = 30807;
constexpr unsigned IDS_PRINT_CREDIT_BALANCE_EN = 30808;
constexpr unsigned IDS_PRINT_DEBIT_BALANCE_EN = 30809;
constexpr unsigned IDS_PRINT_SUM_OF = 30810;
constexpr unsigned IDS_PRINT_UNBOOKED_EN = 30811;

// "Summa" and a heading's name: the summary line of a heading whose template has no sum row.
CString SumText(const CString& name)
{
    CString text;
    text.Format(LoadResString(IDS_PRINT_SUM_OF), name.GetString());
    return text;
}

// A default-constructed CNum2 serves as zero throughout the printout.
bool IsZeroAmount(const CNum2& amount)
{
    return amount == CNum2();
}

// Line breaks are removed from the caption, not replaced by blanks. "Summa \r\nvarulager"
// therefore matches "Summa varulager", but a break with no blank beside it joins the two words and
// does not match.
bool NameIs(const CBrRrMallNodeInfo* row, const char* name)
{
    CString text = row->m_text;
    text.Remove('\r');
    text.Remove('\n');
    return CompareNoCaseSv(text, name) == 0;
}

bool NameIsOneOf(const CBrRrMallNodeInfo* row, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [row](const char* n) { return NameIs(row, n); });
}

// The pointer leads into the given string's own buffer, so it holds only as long as that string
// lives unchanged.
const char* FaceOr(const CString& face)
{
    return face.IsEmpty() ? CPrintData::kDefaultFace : static_cast<const char*>(face);
}

bool IsK2()
{
    return GetBokfData().m_Framework == FRAMEWORK_K2;
}

// The balance-sheet headings and sums the twelve group lines of the abridged balance sheet
// stand for.
constexpr std::array<const char*, 11> kAbridgedBalanceHeadings = {
    "Immateriella anläggningstillgångar", "Materiella anläggningstillgångar", "Finansiella anläggningstillgångar",
    "Varulager m.m.", "Kortfristiga fordringar", "Kortfristiga placeringar", "Kassa och bank",
    "Obeskattade reserver", "Avsättningar", "Långfristiga skulder", "Kortfristiga skulder"};
// The sums stand in the same order as the headings above. Both are matched by caption, ignoring
// case, so a template row with another caption is not recognised and prints as an ordinary row.
constexpr std::array<const char*, 11> kAbridgedBalanceSums = {
    "Summa immateriella anläggningstillgångar", "Summa materiella anläggningstillgångar",
    "Summa finansiella anläggningstillgångar", "Summa varulager", "Summa kortfristiga fordringar",
    "Summa kortfristiga placeringar", "Summa kassa och bank", "Summa obeskattade reserver", "Summa avsättningar",
    "Summa långfristiga skulder", "Summa kortfristiga skulder"};

template <size_t N>
bool NameInTable(const CBrRrMallNodeInfo* row, const std::array<const char*, N>& names)
{
    return std::any_of(names.begin(), names.end(), [row](const char* n) { return NameIs(row, n); });
}

// The group of the provisions: its line prints at "Summa avsättningar", not at its rows.
constexpr int kProvisionsGroup = 10;

} // namespace

// What one run of PrintStatement carries from row to row. PrintOneRow updates it as rows print,
// and both SkipEmptyRows and the summary lines depend on it being current.
struct CBrRrTreeNodePtrList::StatementPrintState
{
    int flags = 0;
    bool isBalanceSheet = true;
    bool rounded = false;
    bool accountsHidden = false;
    bool english = false;
    bool twoColumns = true;
    // SkipEmptyRows compares a sum's parent with this row: when they are the same, nothing has
    // printed between the heading and its sum. A group line counts as the row at which it was
    // printed.
    const CBrRrMallNodeInfo* lastPrinted = nullptr;
    // Holds back sum rows until a heading, an account or a group line has printed, so that a
    // statement cannot open with a sum.
    bool somethingPrinted = false;
    // The plain income statement's summary lines.
    const CBrRrMallNodeInfo* lastHeading = nullptr;
    // Cleared when a summary line has printed, so the same heading is not summed twice.
    bool headingSinceSummary = false;
    // Account rows printed at level 2 since the last row of level 1. A summary line needs at least
    // two of them, as a single account already shows the same amount.
    int level2Accounts = 0;
    // K2 income statements: the accounts since the last heading.
    const CBrRrMallNodeInfo* k2Heading = nullptr;
    int k2Accounts = 0;
    // The rows that the single gross line of the abridged income statement replaces.
    std::vector<CBrRrMallNodeInfo*> replaced;
    bool grossPrinted = false;
    // Indexed by group number 1 to 12; element 0 is unused. Each list holds the rows that the
    // group's line replaces.
    std::array<std::vector<CBrRrMallNodeInfo*>, 13> groups;
    std::array<bool, 13> groupPrinted{};
};

// One valid date is enough. The answer decides the layout everywhere: with two columns the current
// year ends at 81 and the previous at 98, with one column the current year takes 98.
bool CBrRrTreeNodePtrList::HasPreviousYearColumn() const
{
    const CBokfData& data = GetBokfData();
    return data.m_PrevYearStart.IsValid() || data.m_PrevYearEnd.IsValid();
}

void CBrRrTreeNodePtrList::SetTableFont(bool bold)
{
    const CArStyleSettings& style = GetReportStyle();
    SetFont(FaceOr(style.tableFont), kDefaultPitchAndFamily, style.tableSize, bold, false);
}

// The rows print the amounts that Calculate leaves in them, so a failed calculation prints
// nothing. The result is also 0 when the template has no rows.
int CBrRrTreeNodePtrList::Print(int flags)
{
    if (!Calculate(flags))
        return 0;
    return PrintStatement(flags) ? 1 : 0;
}

// The preview title replaces the ordinary one only for a rounded statement shown as a template
// preview outside the annual report. Otherwise the title follows from language, statement and
// rounding, and m_Title is emptied before it reaches the column heading.
bool CBrRrTreeNodePtrList::PrintPageHeading(int flags, int pageInSection)
{
    const bool english = (flags & STATEMENTPRINT_ENGLISH) != 0;
    const CStatementContext& context = GetStatementContext();
    CString title;
    if (!GetRepPrintState().annualReportPrinting && (flags & STATEMENTPRINT_ROUNDED) && context.m_TemplatePreview &&
        !context.m_PreviewTitle.IsEmpty()) {
        title = context.m_PreviewTitle;
    } else {
        m_Title.Empty();
        const bool income = (flags & STATEMENTPRINT_INCOME) != 0;
        const bool rounded = (flags & STATEMENTPRINT_ROUNDED) != 0;
        if (english)
            title = LoadResString(income ? IDS_PRINT_INCOME_EN : IDS_PRINT_BALANCE_EN);
        else if (income)
            title = LoadResString(rounded ? IDS_PRINT_INCOME_STATEMENT : IDS_PRINT_INCOME_REPORT);
        else
            title = LoadResString(rounded ? IDS_PRINT_BALANCE_SHEET : IDS_PRINT_BALANCE_REPORT);
    }
    BuildPageHeader(GetBokfData(), english, false, this, title, pageInSection);
    // A balance sheet states balances at the end of each year: its columns are headed by those
    // dates, not by the years' periods.
    PrintStatementHeading(*this, flags, m_Title, (flags & STATEMENTPRINT_INCOME) == 0);
    return true;
}

// Gives the text for an account that its balance condition keeps out in one year. It names the
// opposite side: a row for debit balances only gets the credit text, because a credit balance is
// what excluded it.
CString CBrRrTreeNodePtrList::BalanceConditionText(int condition, bool english)
{
    if (condition == BALANCE_DEBIT_ONLY)
        return LoadResString(english ? IDS_PRINT_CREDIT_BALANCE_EN : IDS_PRINT_CREDIT_BALANCE);
    return LoadResString(english ? IDS_PRINT_DEBIT_BALANCE_EN : IDS_PRINT_DEBIT_BALANCE);
}

// Zero is tested after rounding, so an amount of 0,40 that rounds to 0 prints as the report's zero
// text. Plain reports keep their decimals and print a zero as an ordinary amount.
CString CBrRrTreeNodePtrList::PrintAmountText(const CNum2& amount, int flags)
{
    if (flags & STATEMENTPRINT_ROUNDED) {
        const CNum2 whole = RoundToWholeUnits(amount);
        if (IsZeroAmount(whole))
            return GetReportZeroText();
        return whole.FormatText(NUMFMT_GROUPED_TRIMMED);
    }
    return amount.FormatText(NUMFMT_GROUPED);
}

void CBrRrTreeNodePtrList::PrintAmountText(int x, const CNum2& amount, bool rounded)
{
    PrintRight(x, PrintAmountText(amount, rounded ? STATEMENTPRINT_ROUNDED : 0));
}

// Only balance sheets get space above a row. PrintOneRow leaves out this space and that of
// SpaceAfter in RTF mode.
bool CBrRrTreeNodePtrList::SpaceBefore(const CBrRrMallNodeInfo* row, bool isBalanceSheet) const
{
    if (!isBalanceSheet)
        return false;
    return row->m_level == 1 || (row->m_level == 2 && (row->m_kind == BRRR_SUM || row->IsAccountRow()));
}

// The income statement's levels lie one step higher than the balance sheet's: its sums take space
// at levels 1 and 2, where the balance sheet's take it at 2 and 3.
bool CBrRrTreeNodePtrList::SpaceAfter(const CBrRrMallNodeInfo* row, bool isBalanceSheet) const
{
    const bool sum = row->m_kind == BRRR_SUM;
    if (isBalanceSheet)
        return row->m_level == 1 || (sum && (row->m_level == 2 || row->m_level == 3));
    return row->m_level == 0 || (sum && (row->m_level == 1 || row->m_level == 2));
}

// Works out a style from the row's level and lets the row's own settings override it. It also
// selects the font and stores the format in m_LastRowFormat, which PrintSumLine reads, so it must
// run before the row's text is printed. Account rows skip the level rules and keep the plain table
// style.
RowPrintFormat CBrRrTreeNodePtrList::SetRowPrintFormat(const CBrRrMallNodeInfo* row, bool isBalanceSheet,
                                                       bool accountsHidden)
{
    const CArStyleSettings& style = GetReportStyle();
    RowPrintFormat f;
    f.face = FaceOr(style.tableFont);
    f.styleSize = style.tableSize;
    if (!row->IsAccountRow()) {
        // Maps the row's level to a style from 1 to 4. In the income statement level 0 gives style
        // 2, level 1 gives 3 and level 2 or deeper gives 4. In the balance sheet level 1 gives 2,
        // level 2 gives 3 and level 3 gives 4.
        int level = std::min(row->m_level + (isBalanceSheet ? 1 : 2), 4);
        const bool sum = row->m_kind == BRRR_SUM;
        // The style follows the level alone: rows of one kind share a level in the templates, so
        // the equity headings print as their siblings on the liability side do.
        if (isBalanceSheet && sum)
            level = 4;
        // Emphasis is restricted only in an income statement without accounts, where sums,
        // subheadings and heading rows alone stand out. Elsewhere it applies to every row that
        // reaches styles 1 to 3.
        const bool emphasised =
            !isBalanceSheet && accountsHidden ? (sum || row->m_SubHeading || row->m_HeadingRow) : true;
        switch (level) {
        case 1:
        case 2:
            // Halfway between the table's size and that of heading 1: sizes 10 and 14 give 12.
            f.styleSize = (style.tableSize + style.heading1Size) / 2;
            f.styleBold = emphasised;
            break;
        case 3:
            f.styleBold = emphasised;
            f.styleItalic = isBalanceSheet ? emphasised : (row->m_SubHeading || row->m_HeadingRow);
            break;
        case 4: {
            // At this style only sums are bold, and in the balance sheet only those at level 2 or
            // above; a level 3 sum there stays light.
            f.styleBold = sum && !(isBalanceSheet && row->m_level > 2);
            // Italic when a deeper heading follows in the row's subtree.
            const int index = IndexOf(row);
            // The subtree ends at the first row that is not deeper than this one. A negative index
            // stops the loop before RowAt is called.
            for (int j = index + 1; index >= 0 && j < GetCount(); ++j) {
                const CBrRrMallNodeInfo* next = RowAt(j);
                if (next->m_level <= row->m_level || next->m_kind == BRRR_END)
                    break;
                if (next->m_kind == BRRR_HEADING) {
                    f.styleItalic = true;
                    break;
                }
            }
            break;
        }
        default:
            break;
        }
    }
    // In the row's own settings -1 means not set, which is why 0 can stand for an explicit "not
    // bold" or "not italic".
    f.ownSize = row->m_FontSize != -1;
    f.ownBold = row->m_FontBold != -1;
    f.ownItalic = row->m_FontItalic != -1;
    f.ownRowHeight = row->m_RowHeight != -1;
    f.size = f.ownSize ? row->m_FontSize : f.styleSize;
    f.bold = f.ownBold ? row->m_FontBold != 0 : f.styleBold;
    f.italic = f.ownItalic ? row->m_FontItalic != 0 : f.styleItalic;
    f.rowHeight = f.ownRowHeight ? row->m_RowHeight : f.styleRowHeight;
    f.subHeading = row->m_SubHeading;
    f.boldSum = row->m_BoldSum;
    f.hideZeroBalance = row->m_HideZeroBalance;
    f.headingRow = row->m_HeadingRow;
    SetFont(f.face, kDefaultPitchAndFamily, f.size, f.bold, f.italic);
    m_LastRowFormat = f;
    return f;
}

// Tells whether a rounding difference lands on this row, so that SkipEmptyRows does not drop a row
// without balances that must show one. With fewer than two rounding rows in a year there is one
// difference for the year, and either mark takes it. With two or more, the assets' difference goes
// to the rows marked for it and the other difference to the rows marked Other. The two years are
// judged separately.
bool CBrRrTreeNodePtrList::ReceivesRoundingDifference(const CBrRrMallNodeInfo* row) const
{
    const auto& d = GetStatementCalculation().differences;
    int currentRows = 0, previousRows = 0;
    CountRoundingRows(currentRows, previousRows);
    const bool current = currentRows < 2
                             ? (!IsZeroAmount(d[DIFF_CURRENT]) && (row->m_RoundCurrent || row->m_RoundCurrentOther))
                             : ((!IsZeroAmount(d[DIFF_CURRENT_ASSETS]) && row->m_RoundCurrent) ||
                                (!IsZeroAmount(d[DIFF_CURRENT_OTHER]) && row->m_RoundCurrentOther));
    const bool previous =
        previousRows < 2 ? (!IsZeroAmount(d[DIFF_PREVIOUS]) && (row->m_RoundPrevious || row->m_RoundPreviousOther))
                         : ((!IsZeroAmount(d[DIFF_PREVIOUS_ASSETS]) && row->m_RoundPrevious) ||
                            (!IsZeroAmount(d[DIFF_PREVIOUS_OTHER]) && row->m_RoundPreviousOther));
    return current || previous;
}

// Returns the first index from the given one that has something to print, or -1 at the end of the
// template. A heading with nothing to show is skipped together with its whole subtree: one at
// level 2 followed by three empty account rows at level 3 moves the index on by four.
int CBrRrTreeNodePtrList::SkipEmptyRows(int index, const CBrRrMallNodeInfo* lastPrinted)
{
    const int count = GetCount();
    while (index >= 0 && index < count) {
        CBrRrMallNodeInfo* row = RowAt(index);
        if (row->m_kind == BRRR_END)
            return -1;
        // These rows are returned without a look at their amounts. An account row with zero
        // balances therefore reaches PrintOneRow, which drops it there.
        if (row->IsAccountRow() || row->m_kind == BRRR_EMPTY || row->m_kind == BRRR_PAGEBREAK ||
            row->m_kind == BRRR_LINE || row->m_SubHeading || row->m_HeadingRow)
            return index;
        // A sum whose parent was the last row printed has nothing above it to add up, so it falls
        // through and is kept only if the checks below find a reason, such as a rounding
        // difference.
        if (row->m_kind == BRRR_SUM && ParentRow(row) != lastPrinted)
            return index;
        if (!row->IsHeading() && row->m_kind != BRRR_SUM)
            return index;
        // The subtree is the run of following rows at a deeper level; the end row also closes it.
        int end = index + 1;
        while (end < count && RowAt(end)->m_kind != BRRR_END && RowAt(end)->m_level > row->m_level)
            ++end;
        // A heading without rows below it has no amounts to be judged by, so it is kept.
        if (row->m_kind == BRRR_HEADING && end == index + 1)
            return index;
        // The first row that needs printing keeps the whole subtree. The heading is returned, and
        // its inner rows are tested again when the loop reaches them.
        for (int j = index; j < end; ++j) {
            CBrRrMallNodeInfo* r = RowAt(j);
            if (r->m_SubHeading || r->m_HeadingRow || ReceivesRoundingDifference(r))
                return index;
            // A heading can carry an amount that none of its account rows holds: the balance
            // sheet's heading of the equity result account shows the result not yet booked to
            // it. Its sums count that amount, so the heading prints with them, also when the
            // amount rounds to nothing in the report's unit (its exact sum marks it).
            if (r->IsHeading() && r->m_HasAmounts)
                return index;
            if (r->IsAccountRow()) {
                // The year's result prints even when it is zero, so its headings must remain.
                if (IsYearResultAccount(r->AccountNumber()))
                    return index;
                // A balance counts only in a year in which the account's balance condition admits
                // it. An account excluded in both years does not keep its heading.
                if ((!IsZeroAmount(r->m_AmountCurrent) && IsAccountRowIncluded(r, true)) ||
                    (!IsZeroAmount(r->m_AmountPrevious) && IsAccountRowIncluded(r, false)))
                    return index;
            }
        }
        index = end;
    }
    return -1;
}

// Prints the caption over as many lines as it needs and leaves the position on the last one, so
// that the caller can put the note and the amounts there and then end the line itself.
void CBrRrTreeNodePtrList::PrintRowText(const char* text, bool withNote)
{
    // The caption's column ends where the amounts begin, or before the note number that stands
    // on its last line.
    const int width = withNote ? 56 : HasPreviousYearColumn() ? 66 : 100;
    // A line too long for the column wraps at its blanks, as the template's own line breaks do;
    // only a single word wider than the column is cut.
    std::vector<CString> lines;
    // A piece fits when FitText returns it unchanged; that test drives the wrapping, and the same
    // width is used again when the lines are printed.
    for (const CString& given : SplitTextLines(text ? text : "")) {
        for (const CString& piece : WrapAtBlanks(given, [&](const CString& text) {
                 CString fitted;
                 FitText(fitted, text, 0, width);
                 return fitted == text;
             }))
            lines.push_back(piece);
    }
    // A row without text still takes its line.
    if (lines.empty())
        lines.emplace_back();
    KeepLines(static_cast<int>(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            NewLine(100);
        CString fitted;
        // Does nothing to lines that fit; it cuts the single word that no blank could break.
        FitText(fitted, lines[i], 0, width);
        PrintTextAt(0, fitted);
    }
}

// The note number ends at 60, between the caption, which then stops at 56, and the amounts. The
// call changes the font, so callers select theirs again before printing amounts.
void CBrRrTreeNodePtrList::PrintNoteText(const char* text)
{
    // In the size of the row it stands on.
    const CArStyleSettings& style = GetReportStyle();
    SetFont(FaceOr(style.tableFont), kDefaultPitchAndFamily, style.tableSize, false, false);
    PrintRight(60, text);
}

// Used both for the template's sum rows and for the summary lines that PrintStatement adds below a
// heading. It draws rules over the amount columns, prints caption, note and amounts on one line,
// and ends that line.
void CBrRrTreeNodePtrList::PrintSumLine(const char* text, const CNum2& current, const CNum2& previous,
                                        const CBrRrMallNodeInfo* row, const char* noteText, bool rounded)
{
    const bool twoColumns = HasPreviousYearColumn();
    // The rules and the short advance that makes room for them are left out in RTF mode.
    if (!IsRtfMode()) {
        if (twoColumns) {
            PrintRule(66, 81);
            PrintRule(83, 98);
        } else {
            PrintRule(85, 98);
        }
        NewLine(15);
    }
    // The caption and its amounts in one weight: bold when either the row's format or the sum's
    // own mark asks for it.
    const RowPrintFormat& caption = m_LastRowFormat;
    const bool bold = caption.bold || (row && row->m_kind == BRRR_SUM && row->m_BoldSum);
    SetFont(FaceOr(caption.face), kDefaultPitchAndFamily, caption.size, bold, caption.italic);
    // The caption gives way to a note only in rounded statements; plain reports print no note and
    // keep the full width.
    PrintRowText(text, rounded && noteText && *noteText);
    if (rounded && noteText && *noteText)
        PrintNoteText(noteText);
    SetTableFont(bold);
    PrintAmountText(twoColumns ? 81 : 98, current, rounded);
    if (twoColumns)
        PrintAmountText(98, previous, rounded);
    NewLine(15);
    // The row's own height, when set, replaces the standard advance of 100.
    NewLine(row && row->m_RowHeight != -1 ? row->m_RowHeight : 100);
}

// Prints one line in place of several rows, with their amounts added together. The caller must see
// to it that each group prints once. Its amounts are always rounded.
void CBrRrTreeNodePtrList::PrintGroupLine(const CBrRrMallNodeInfo& groupRow,
                                          const std::vector<CBrRrMallNodeInfo*>& groupList, bool isBalanceSheet,
                                          bool english)
{
    CString noteText;
    CNum2 current, previous;
    SumReplacedRows(groupList, noteText, current, previous);
    // The gross line's caption depends on the sign of the current year's amount; zero goes with
    // the positive wording.
    const CString caption = isBalanceSheet ? (english ? groupRow.m_EnglishName : groupRow.m_text)
                                           : GetGrossRowText(groupRow, !(current < CNum2()), english);
    const RowPrintFormat format = SetRowPrintFormat(&groupRow, isBalanceSheet, true);
    PrintRowText(caption, !noteText.IsEmpty());
    if (!noteText.IsEmpty())
        PrintNoteText(noteText);
    // PrintNoteText may have changed the font, so the amounts need the row's format again.
    SetFont(format.face, kDefaultPitchAndFamily, format.size, format.bold, format.italic);
    const bool twoColumns = HasPreviousYearColumn();
    PrintAmountText(twoColumns ? 81 : 98, current, true);
    if (twoColumns)
        PrintAmountText(98, previous, true);
    NewLine(100);
}

// Prints one row that PrintStatement has not hidden or replaced. An early return prints nothing
// and leaves the state as it was, so the dropped row counts neither as the last printed row nor as
// an account for the summary lines.
void CBrRrTreeNodePtrList::PrintOneRow(int index, StatementPrintState& state, const CString& noteText)
{
    CBrRrMallNodeInfo* row = RowAt(index);
    const bool bs = state.isBalanceSheet;
    // Only headings and sums have their English name used; an account keeps its name in an English
    // statement too.
    CString text = InsertShareCount(state.english && !row->IsAccountRow() ? row->m_EnglishName : row->m_text);
    CNum2 current = row->m_AmountCurrent, previous = row->m_AmountPrevious;
    // Only the columns that are shown count: without a previous year, a zero in the current year
    // is enough to hide the row.
    if (row->m_HideZeroBalance && IsZeroAmount(current) && (!state.twoColumns || IsZeroAmount(previous)))
        return;
    const RowPrintFormat format = SetRowPrintFormat(row, bs, state.accountsHidden);
    const int currentX = state.twoColumns ? 81 : 98;
    auto amounts = [&](const CNum2& c, const CNum2& p) {
        PrintAmountText(currentX, c, state.rounded);
        if (state.twoColumns)
            PrintAmountText(98, p, state.rounded);
    };
    auto spaceBefore = [&] {
        if (!IsRtfMode() && SpaceBefore(row, bs))
            NewLine(50);
    };
    auto spaceAfter = [&] {
        if (!IsRtfMode() && SpaceAfter(row, bs))
            NewLine(50);
    };

    if (row->IsHeading()) {
        if (bs) {
            // The heading is left out because a group line takes the place of the rows below it.
            if ((state.flags & STATEMENTPRINT_ABRIDGED_BALANCE) && NameInTable(row, kAbridgedBalanceHeadings))
                return;
        } else if ((state.flags & STATEMENTPRINT_ABRIDGED_INCOME) &&
                   NameIsOneOf(row, {"Rörelseintäkter, lagerförändring m.m.",
                                     IsK2() ? "Rörelsekostnader" : "Rörelsens kostnader"})) {
            return;
        }
        spaceBefore();
        // Summary lines belong to reports that show accounts, so without accounts no heading is
        // remembered for them.
        if (!state.accountsHidden && !row->m_IsEmpty) {
            state.lastHeading = row;
            state.headingSinceSummary = true;
        }
        // Each printed heading starts the count afresh, so a K2 summary covers only the accounts
        // directly after the latest heading.
        if (!bs && IsK2()) {
            state.k2Heading = row;
            state.k2Accounts = 0;
        }
        if (bs) {
            if (row->m_level == 1)
                KeepLines(20);
        } else {
            if (row->m_kind == BRRR_TOP_HEADING)
                KeepLines(state.accountsHidden ? 2 : 4);
            // The year's result is a heading in the template but reads as a final total, so it
            // gets rules above it and bold text. It is recognised by its caption or by account
            // 8999 in its intervals, so a renamed row still qualifies.
            if (NameIs(row, "Årets resultat") || IsAccountInIntervals(row->m_Intervals, 8999)) {
                NewLine(70);
                if (state.twoColumns) {
                    PrintRule(66, 81);
                    PrintRule(83, 98);
                } else {
                    PrintRule(85, 98);
                }
                NewLine(15);
                SetTableFont(true);
            }
        }
        PrintRowText(text, state.rounded && !noteText.IsEmpty());
        if (state.rounded && !noteText.IsEmpty())
            PrintNoteText(noteText);
        state.lastPrinted = row;
        state.somethingPrinted = true;
        // With the accounts hidden the heading itself must carry the amounts. A heading with
        // amounts of its own, or a subheading, prints those; otherwise the accounts directly below
        // it are summed. With the accounts shown the heading has no figures.
        if (state.accountsHidden) {
            if (row->m_HasAmounts || row->m_SubHeading) {
                SetTableFont(row->m_BoldSum);
                amounts(current, previous);
            } else {
                CNum2 c, p;
                if (SumDirectAccounts(row, c, p)) {
                    SetTableFont(false);
                    amounts(c, p);
                }
            }
        }
        NewLine(format.rowHeight);
        spaceAfter();
        return;
    }

    switch (row->m_kind) {
    case BRRR_ACCOUNT: {
        const int account = row->AccountNumber();
        const bool yearResult = IsYearResultAccount(account);
        // The year's result is printed with its sign turned, and it prints even at zero, unlike
        // other accounts.
        if (yearResult) {
            current = -current;
            previous = -previous;
        }
        if (!yearResult && IsZeroAmount(current) && IsZeroAmount(previous))
            return;
        spaceBefore();
        SetTableFont(false);
        CString fitted;
        // An account name stays on one line and is cut to fit, where a heading would wrap.
        FitText(fitted, text, 0, state.twoColumns ? 66 : 100);
        PrintTextAt(0, fitted);
        if (row->m_level == 2)
            ++state.level2Accounts;
        ++state.k2Accounts;
        state.lastPrinted = row;
        state.somethingPrinted = true;
        // Each year is decided separately: a zero is left blank, an included balance prints as an
        // amount, and an excluded one prints the text that tells on which side it stands. An
        // account with 500 this year and 0 last year fills only the first column.
        auto column = [&](int x, const CNum2& amount, bool currentYear) {
            if (!yearResult && IsZeroAmount(amount))
                return;
            if (IsAccountIncluded(row, account, currentYear))
                PrintAmountText(x, amount, state.rounded);
            else
                PrintRight(x, BalanceConditionText(row->m_BalanceCondition, state.english));
        };
        column(currentX, current, true);
        if (state.twoColumns)
            column(98, previous, false);
        NewLine(100);
        break;
    }
    case BRRR_SUM: {
        // In a K2 statement these sums go together with the headings dropped above, as the gross
        // line stands for both.
        if (!bs && (state.flags & STATEMENTPRINT_ABRIDGED_INCOME) && IsK2() &&
            NameIsOneOf(row, {"Summa rörelseintäkter, lagerförändring m.m.", "Summa rörelsekostnader"}))
            return;
        if (bs && (state.flags & STATEMENTPRINT_ABRIDGED_BALANCE) && NameInTable(row, kAbridgedBalanceSums)) {
            // The provisions' line waits until their sum row is reached and prints in its place.
            // The flag keeps it to one line if the sum occurs again.
            if (NameIs(row, "Summa avsättningar") && !state.groupPrinted[kProvisionsGroup] &&
                !state.groups[kProvisionsGroup].empty()) {
                if (CBrRrMallNodeInfo* group = GetGroupRow(kProvisionsGroup)) {
                    PrintGroupLine(*group, state.groups[kProvisionsGroup], true, state.english);
                    state.groupPrinted[kProvisionsGroup] = true;
                    state.lastPrinted = row;
                }
            }
            return;
        }
        if (!state.somethingPrinted)
            return;
        spaceBefore();
        PrintSumLine(text, current, previous, row, noteText, state.rounded);
        state.lastPrinted = row;
        break;
    }
    case BRRR_LINE:
        spaceBefore();
        NewLine(15);
        PrintRule(0, 100);
        NewLine(100);
        break;
    case BRRR_EMPTY:
        spaceBefore();
        NewLine(100);
        break;
    case BRRR_PAGEBREAK:
        KeepLines(80);
        break;
    default:
        return;
    }
    // Reached only by kinds that printed or advanced; the early returns above add no space.
    spaceAfter();
}

// Walks the template from top to bottom. Each row is hidden, replaced by a group line or printed
// by PrintOneRow, and a summary line may follow it. Calculate must have run first, as Print sees
// to.
bool CBrRrTreeNodePtrList::PrintStatement(int flags)
{
    if (!HasRows())
        return false;
    StatementPrintState state;
    state.flags = flags;
    state.isBalanceSheet = (flags & STATEMENTPRINT_INCOME) == 0;
    state.rounded = (flags & STATEMENTPRINT_ROUNDED) != 0;
    state.accountsHidden = (flags & STATEMENTPRINT_NO_ACCOUNTS) != 0;
    state.english = (flags & STATEMENTPRINT_ENGLISH) != 0;
    state.twoColumns = HasPreviousYearColumn();
    m_PrintFlags = flags;
    // A statement report begins on a page of its own and numbers its pages from 1; at the top of
    // a fresh page the job's numbering already starts there. No blank page is left before it.
    if (!state.rounded && !IsAtPageTop()) {
        PageBreak();
        EndSection();
    }

    // An income statement's first row is passed over when it lies at level 0.
    int index = 0;
    if (!state.isBalanceSheet && RowAt(0)->m_level == 0)
        index = 1;
    if (flags & STATEMENTPRINT_ABRIDGED_INCOME)
        BuildReplacedRows(state.replaced);
    // A group missing from the template leaves its list empty, so no row is taken for it.
    if (flags & STATEMENTPRINT_ABRIDGED_BALANCE)
        for (int g = 1; g <= 12; ++g)
            if (CBrRrMallNodeInfo* group = GetGroupRow(g))
                FindReplacedRows(group->m_Intervals, state.groups[static_cast<size_t>(g)], false, true);

    // Only rounded statements carry notes. They are renumbered before the first row is printed, as
    // each row then asks for its numbers.
    CReportCtrl* report = state.rounded ? GetReportCtrl() : nullptr;
    CRepNotMan* notes = report ? &report->RenumberNotes() : nullptr;

    // The row to visit next depends on what has just printed, so the search is repeated with the
    // current lastPrinted at each step instead of listing the rows in advance.
    for (index = SkipEmptyRows(index, state.lastPrinted); index >= 0;
         index = SkipEmptyRows(index + 1, state.lastPrinted)) {
        CBrRrMallNodeInfo* row = RowAt(index);
        if (row->m_level == 1)
            state.level2Accounts = 0;
        // A return inside the lambda ends only the row's own printing; the summary lines below are
        // still considered for a row that was hidden or replaced.
        [&] {
            if (state.accountsHidden && row->IsAccountRow())
                return;
            CString noteText;
            if (notes)
                noteText = FormatNoteNumbers(notes->GetNoteNumbers(static_cast<int>(row->RowId())), true);
            if (row->IsHeading() && row->m_IsEmpty)
                return;
            // The gross line prints at the first replaced row. The later ones are passed over in
            // silence.
            if ((flags & STATEMENTPRINT_ABRIDGED_INCOME) && IsRowInList(state.replaced, row)) {
                if (!state.grossPrinted) {
                    PrintGroupLine(GetGrossRow(), state.replaced, false, state.english);
                    state.grossPrinted = true;
                    // The line stands for the row: the sums after it follow printed rows.
                    state.lastPrinted = row;
                    state.somethingPrinted = true;
                }
                return;
            }
            if (flags & STATEMENTPRINT_ABRIDGED_BALANCE) {
                for (int g = 1; g <= 12; ++g) {
                    const auto& list = state.groups[static_cast<size_t>(g)];
                    if (!IsRowInList(list, row))
                        continue;
                    // The first row of a group prints its line and the others vanish. Rows of the
                    // provisions print nothing here, since their line belongs to the sum row.
                    if (!state.groupPrinted[static_cast<size_t>(g)] && g != kProvisionsGroup) {
                        if (CBrRrMallNodeInfo* group = GetGroupRow(g)) {
                            PrintGroupLine(*group, list, true, state.english);
                            state.lastPrinted = row;
                            state.somethingPrinted = true;
                        }
                        state.groupPrinted[static_cast<size_t>(g)] = true;
                    }
                    return;
                }
            }
            PrintOneRow(index, state, noteText);
        }();

        // The summary lines of the plain income statement and of K2 income statements.
        const int next = SkipEmptyRows(index + 1, state.lastPrinted);
        // The next row that will print decides whether the present section is over. It is looked
        // up after the row above has printed, because lastPrinted influences which sums are
        // skipped.
        const CBrRrMallNodeInfo* nextRow = next >= 0 ? RowAt(next) : nullptr;
        // An exact comparison: with any further flag, such as rounding or English, this branch
        // does not apply.
        if (flags == STATEMENTPRINT_INCOME) {
            // Two accounts at level 2 below a heading followed by a row at level 1 give a summary
            // line. One account gives none, and neither does a section that already ended with a
            // sum row.
            if (nextRow && nextRow->m_level == 1 && state.lastPrinted && state.lastPrinted->m_kind != BRRR_SUM &&
                state.headingSinceSummary && state.lastHeading && state.level2Accounts > 1) {
                PrintSumLine(SumText(state.lastHeading->m_text), state.lastHeading->m_AmountCurrent,
                             state.lastHeading->m_AmountPrevious, state.lastHeading, "", false);
                state.headingSinceSummary = false;
            }
        } else if (!state.isBalanceSheet && IsK2()) {
            // Unlike the branch above, this one also closes the last section, when no row follows.
            // A following account or level 3 row means that the section continues.
            if (state.k2Accounts > 1 && state.k2Heading &&
                (!nextRow || (!nextRow->IsAccountRow() && nextRow->m_level != 3))) {
                PrintSumLine(SumText(state.k2Heading->m_text), state.k2Heading->m_AmountCurrent,
                             state.k2Heading->m_AmountPrevious, state.k2Heading, "", state.rounded);
                state.k2Accounts = 0;
            }
        }
    }

    if (!state.rounded) {
        // A plain report ends with a line stating the chart's balance total when that total is not
        // zero.
        const CNum2 total = GetKontoHanterare().GetBalanceTotal();
        if (!IsZeroAmount(total)) {
            NewLine(100);
            SetTableFont(false);
            CString line;
            const CString amount = total.FormatText(NUMFMT_GROUPED);
            // Format takes variable arguments, so the string is passed as a character pointer and
            // not as an object.
            line.Format(LoadResString(state.english ? IDS_PRINT_UNBOOKED_EN : 61149), static_cast<const char*>(amount));
            PrintTextAt(0, line);
            NewLine(100);
        }
    }
    return true;
}
