// The shown values of table cells: resolved texts in the report's unit and number format, the
// column, sub-total and row sums, and the rounding difference of a column sum put into one
// cell so that the shown column adds up to its shown sum.

#include "report/RepFormula.h"
#include "report/RepNotMan.h"
#include "report/RepTabell.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportDefs.h"
#include "report/ReportStyle.h"
#include "report/ReportUnit.h"
#include "values/StrUtil.h"

namespace {

// While this is null, GetReportZeroText picks the text itself; otherwise the function decides
// alone.
CString (*g_zeroText)() = nullptr;

CString TrimmedRight(CString text)
{
    text.TrimRight();
    return text;
}

bool IsMarker(const CString& text, const char* marker)
{
    return CompareNoCaseSv(text, marker) == 0;
}

bool IsSumOrSubtotal(const CString& text)
{
    return IsMarker(text, "#SUM#") || IsMarker(text, "#DELSUM#");
}

// Text cells skip expression evaluation, and they are the only ones for which RecalculateSums
// considers the English text.
bool IsTextType(int type)
{
    return type == REPCOL_TEXT || type == REPCOL_TALTEXT;
}

bool IsAppropriationRow(const CRepTabellRad& row)
{
    return IsK2AnnualClosing() && (CompareNoCaseSv(row.m_xbrlName, "ForslagDispositionIanspraktagandeAvReservfond") == 0 ||
                                   CompareNoCaseSv(row.m_xbrlName, "ForslagDispositionIanspraktagandeAvUppskrivningsfond") == 0);
}

bool ReadNum(const CString& text, CNum& number)
{
    return number.ParseText(text);
}

// The cell text resolved by the evaluator: the whole-unit form, the two-decimal form in second.
CString Resolve(CRepCellContext& context, const CString& text, CString* second = nullptr)
{
    // The expander writes into its arguments, so it gets copies. Display takes the returned form,
    // while the sums take the second one so that decimals are not lost before adding.
    CString work(text), two;
    ExpandPlaceholdersEx(context.rows, context.accounts, context.fieldMan, work, two, false);
    if (second)
        *second = two;
    return work;
}

// "#CELL:<label>#" in a cell stands for what the user typed in the same column on the table's
// row of that caption (its Swedish text): a proposal's carried-forward amount is what is left
// of the funds after the dividend typed above it. An empty or missing cell is 0; a cell that
// itself holds placeholders is not followed.
CString ResolveCellReferences(const CRepTabell& table, int column, const CString& text)
{
    static const char kMarker[] = "#CELL:";
    CString result;
    int pos = 0;
    for (;;) {
        const int open = text.Find(kMarker, pos);
        const int close = open < 0 ? -1 : text.Find('#', open + 6);
        // With no marker left, or one lacking its closing '#', the rest of the text is copied
        // unchanged, which also ends the loop.
        if (close < 0) {
            result += text.Mid(pos);
            return result;
        }
        result += text.Mid(pos, open - pos);
        CString label = text.Mid(open + 6, close - open - 6);
        label.Trim();
        CString value;
        for (int r = 0; r < table.GetRowCount(); ++r) {
            const CRepTabellCell* caption = table.GetCell(0, r);
            const CRepTabellCell* cell = table.GetCell(column, r);
            if (!caption || !cell)
                continue;
            CString own = caption->m_swedishText;
            own.Trim();
            if (CompareNoCaseSv(own, label) != 0)
                continue;
            // The first row with a matching caption decides. If its cell is empty the search still
            // ends, and the reference becomes 0.
            value = cell->m_swedishText;
            value.Trim();
            break;
        }
        CNum6 number;
        // Refusing a value with '#' in it keeps two cells that refer to each other from looping.
        // Other values may be expressions, so a typed 100+50 counts as 150.
        if (value.IsEmpty() || value.Find('#') >= 0 || !number.ParseText(EvaluateFormulaText(value)))
            number = CNum6(0.0);
        // The parentheses keep a negative value intact inside the surrounding expression:
        // 1000-#CELL:X# with X at -200 becomes 1000-(-200).
        result += "(" + number.FormatText(NUMFMT_DEFAULT) + ")";
        // Scanning goes on behind the closing '#', so one cell may hold several references and the
        // inserted number is not scanned again.
        pos = close + 1;
    }
}

// Expression evaluation of a non-text cell; in a K2 annual closing an appropriation row's value
// is negated.
void Evaluate(CString& text, int type, const CRepTabellRad& row)
{
    if (IsTextType(type))
        return;
    text = EvaluateFormulaText(text);
    if (!IsAppropriationRow(row))
        return;
    CNum6 number;
    // The negation applies to the source and the shown value alike, so both totals in AddToSums
    // keep the same sign. A shown 500 on such a row lowers the column sum by 500. Text that is not
    // a number stays as evaluated.
    if (ReadNum(text, number))
        text = CNum6::Negated(number).FormatText(NUMFMT_DEFAULT);
}

// One cell of a sum: its resolved source text into sum1 (divided into the report unit when
// scale), its shown value into sum2.
void AddToSums(CString source, CString shown, int type, const CRepTabellRad& row, bool scale, CNum6& sum1,
               CNum6& sum2)
{
    // Both texts are by-value copies, so evaluating or negating them here leaves the cell's own
    // display value as it was.
    Evaluate(source, type, row);
    Evaluate(shown, type, row);
    CNum6 number;
    // Text that does not parse as a number adds nothing to its total.
    if (ReadNum(source, number))
        sum1 += scale ? ScaleAmountToReportUnit(number) : number;
    CNum6 shownNumber;
    if (ReadNum(shown, shownNumber))
        sum2 += shownNumber;
}

// The shown sum of sum1 by the final type.
CString FormatSum(const CNum6& sum, int type)
{
    // Rounding happens once, on the finished total. With REPCOL_TAL0, two cells of 10.4 give 20.8
    // and show 21, although the cells themselves show 10 and 10; Difference finds the missing 1.
    CNum6 shown;
    switch (type) {
    case REPCOL_BELOPP:
    case REPCOL_BELOPPSUMMA:
    case REPCOL_TAL0:
        shown.RoundToUnits(sum);
        return shown.FormatText(NUMFMT_GROUPED);
    case REPCOL_TAL1:
        shown.RoundToTenths(sum);
        return shown.FormatText(NUMFMT_GROUPED);
    case REPCOL_TAL2:
        shown.RoundToHundredths(sum);
        return shown.FormatText(NUMFMT_GROUPED);
    default:
        return sum.FormatText(NUMFMT_GROUPED_TRIMMED);
    }
}

// The difference between the shown sum and the sum of the shown values.
bool Difference(const CString& sumText, const CNum6& shownSum, CString& differenceText)
{
    // The sum is read back from its formatted text, so the comparison is between the figures as
    // the reader sees them. A positive result means that the shown cells add up to too little.
    CNum6 shown;
    shown.ParseText(sumText);
    CNum6 difference;
    CNum::Subtract(shown, shownSum, difference);
    if (!difference.IsError() && difference == CNum6(0.0)) {
        differenceText.Empty();
        return false;
    }
    differenceText = difference.FormatText(NUMFMT_GROUPED);
    return true;
}

} // namespace

bool IsReportNumberText(const char* text)
{
    // Null and empty text are not numbers. Other text gets two attempts, the second with '-'
    // passed to the parser.
    if (!text || !*text)
        return false;
    CNum number;
    if (number.ParseText(text))
        return true;
    return number.ParseText(text, '-');
}

CString GetReportZeroText()
{
    if (g_zeroText)
        return g_zeroText();
    return IsK2AnnualClosing() ? CString("0") : CString("-");
}

void SetReportZeroTextFunction(CString (*function)())
{
    // Passing null brings back the built-in choice between "0" and "-".
    g_zeroText = function;
}

// Rows are handled top down and cells left to right, because SumColumn and SumRow read the display
// values this loop has already written. Changing the order would make them add values from an
// earlier run.
void CRepTabell::RecalculateSums(CRepCellContext& context, bool swedish)
{
    int blockStart = 0;
    for (int g = 0; g < GetRowCount(); ++g) {
        CRepTabellRad* row = GetRow(g);
        if (!row)
            continue;
        // A block lasts until the next row with this flag; a sum row does not end it. A second
        // #SUM# further down the same block therefore adds the rows above the first one too.
        if (row->m_newSumBlock == 1)
            blockStart = g;
        const int columns = std::min(GetColumnCount(), row->GetCellCount());
        for (int j = 0; j < columns; ++j) {
            CRepTabellCell* cell = row->GetCell(j);
            if (!cell)
                continue;
            const int type = GetCellType(j, g);
            CString text = cell->m_swedishText;
            // In an English report a text cell without English text keeps its Swedish text only if
            // that is a number: 2023 is still shown, whereas a Swedish word leaves the cell blank.
            if (!swedish && IsTextType(type)) {
                if (!cell->m_englishText.IsEmpty())
                    text = cell->m_englishText;
                else if (!IsReportNumberText(TrimmedRight(cell->m_swedishText)))
                    text = cell->m_englishText;
            }
            text.TrimRight();
            if (text.IsEmpty()) {
                cell->m_displayValue.Empty();
                continue;
            }
            // Sums are built from amounts already in the report unit, so scaling them again would
            // turn 5 000 thousands into 5. Only the ordinary cells below clear this flag.
            bool alreadyScaled = true;
            bool sumDifference = false;
            CString differenceText;
            if (IsMarker(text, "#SUM#")) {
                sumDifference = SumColumn(context, j, blockStart, g, differenceText, text);
            } else if (IsMarker(text, "#RADSUM#")) {
                SumRow(context, g, differenceText, text);
                // A row sum is shown as calculated; its rounding difference is dropped and no cell
                // is adjusted for it.
                differenceText.Empty();
            } else if (IsMarker(text, "#DELSUM#")) {
                // The walk stops at the nearest sum or sub-total above, or just before the block
                // start, so i + 1 is the first row to add. For a sub-total on row 7 with another
                // on row 3, rows 4 to 6 are added.
                int i = g - 1;
                while (i >= 0 && i >= blockStart) {
                    const CRepTabellCell* above = GetCell(j, i);
                    if (above && IsSumOrSubtotal(TrimmedRight(above->m_swedishText)))
                        break;
                    --i;
                }
                sumDifference = SumColumn(context, j, i + 1, g, differenceText, text);
            } else {
                // Cell references are replaced before the evaluator expands the remaining
                // placeholders.
                text = Resolve(context, ResolveCellReferences(*this, j, text));
                alreadyScaled = false;
            }
            FormatCellValue(text, j, g, alreadyScaled);
            if (!sumDifference) {
                cell->m_displayValue = text;
                continue;
            }
            // With a shown sum of 21 over cells showing 10 and 10, the difference is 1. A target
            // cell goes from 10 to 11; with no target, the sign is turned and the sum itself goes
            // from 21 to 20.
            CRepTabellCell* target = FindRoundingTarget(context, j, g);
            const bool self = target == nullptr;
            CNum6 value;
            value.ParseText(self ? text : target->m_displayValue);
            CNum6 d;
            d.ParseText(differenceText);
            if (self)
                d = CNum6::Negated(d);
            CNum6 adjustedNumber;
            CNum::Add(value, d, adjustedNumber);
            CString adjusted = adjustedNumber.FormatText(NUMFMT_GROUPED);
            // Both operands are in the report unit already, so no scaling here. The type used is
            // that of the sum's cell, even when the result goes into the target.
            FormatCellValue(adjusted, j, g, true);
            if (self) {
                cell->m_displayValue = adjusted;
            } else {
                // The target's row was finished earlier in the loop, so its display value is
                // overwritten. A later sum over that row adds the adjusted value.
                target->m_displayValue = adjusted;
                cell->m_displayValue = text;
            }
        }
    }
}

bool CRepTabell::SumColumn(CRepCellContext& context, int column, int firstRow, int endRow, CString& differenceText,
                           CString& sumText)
{
    CNum6 sum1(0.0), sum2(0.0);
    int finalType = GetColumnType(column);
    for (int i = firstRow; i < endRow; ++i) {
        CRepTabellRad* row = GetRow(i);
        if (!row)
            continue;
        const int type = GetCellType(column, i);
        // The last row of the range sets the rounding of the sum, even if that row is then
        // skipped. An empty range keeps the column's type.
        finalType = type;
        CArResolvedStyle rowStyle;
        ApplyRowStyle(rowStyle, this, i);
        if (rowStyle.excludedFromSum != 0)
            continue;
        const CRepTabellCell* cell = row->GetCell(column);
        const CString own = cell ? TrimmedRight(cell->m_swedishText) : CString();
        // Sums and sub-totals inside the range are passed over, since their rows are added one by
        // one and would count twice.
        if (own.IsEmpty() || IsSumOrSubtotal(own))
            continue;
        CString source;
        Resolve(context, ResolveCellReferences(*this, column, cell->m_swedishText), &source);
        // Only a REPCOL_BELOPP source needs scaling; the display value beside it is already in the
        // report unit.
        AddToSums(source, cell->m_displayValue, type, *row, type == REPCOL_BELOPP, sum1, sum2);
    }
    sumText = FormatSum(sum1, finalType);
    return Difference(sumText, sum2, differenceText);
}

bool CRepTabell::SumRow(CRepCellContext& context, int rowIndex, CString& differenceText, CString& sumText)
{
    CNum6 sum1(0.0), sum2(0.0);
    CRepTabellRad* row = GetRow(rowIndex);
    const int last = GetColumnCount() - 1;
    // The type of the last column decides how the row sum is rounded, wherever in the row the sum
    // stands.
    const int finalType = GetCellType(last, rowIndex);
    // Column 0 is left out. A null row adds nothing and gives a sum of zero.
    for (int j = 1; row && j <= last; ++j) {
        const CRepTabellCell* cell = row->GetCell(j);
        if (!cell)
            continue;
        const int type = GetCellType(j, rowIndex);
        const CString own = TrimmedRight(cell->m_swedishText);
        CString source;
        // A sum cell's source is only a marker, so its shown value is used instead and, being in
        // the report unit, is not scaled below. It must stand to the left of the row sum to have
        // been calculated in the same pass.
        if (IsSumOrSubtotal(own))
            source = Resolve(context, cell->m_displayValue);
        else
            Resolve(context, ResolveCellReferences(*this, j, cell->m_swedishText), &source);
        AddToSums(source, cell->m_displayValue, type, *row, type == REPCOL_BELOPP && !IsSumOrSubtotal(own), sum1,
                  sum2);
    }
    sumText = FormatSum(sum1, finalType);
    return Difference(sumText, sum2, differenceText);
}

// The text is rewritten in place. In the numeric types, text that does not parse stays as the
// evaluator left it.
void CRepTabell::FormatCellValue(CString& text, int column, int row, bool alreadyScaled)
{
    const int type = GetCellType(column, row);
    if (!IsTextType(type))
        text = EvaluateFormulaText(text);
    // Returning true means the text is final. Exactly "0" becomes the report's zero text, while a
    // zero written in another way, such as 0.00, becomes a plain "0".
    auto zeroRule = [&text](const CNum& number) {
        if (!(number == CNum6(0.0)))
            return false;
        text = CompareNoCaseSv(text, "0") == 0 ? GetReportZeroText() : CString("0");
        return true;
    };
    switch (type) {
    case REPCOL_TAL:
    case REPCOL_TALSUMMA: {
        CNum6 number;
        if (!text.IsEmpty() && number.ParseText(text) && !zeroRule(number))
            text = number.FormatText(NUMFMT_GROUPED_TRIMMED);
        break;
    }
    case REPCOL_BELOPP:
    case REPCOL_BELOPPSUMMA: {
        CNum0 number;
        // The zero rule sees the amount before scaling, so one that only scaling brings to zero is
        // formatted as a number.
        if (text.IsEmpty() || !number.ParseText(text) || zeroRule(number))
            break;
        if (!alreadyScaled)
            number = ScaleAmountToReportUnit(number);
        text = number.FormatText(NUMFMT_GROUPED);
        break;
    }
    case REPCOL_TAL0:
    case REPCOL_TAL1:
    case REPCOL_TAL2: {
        CNum6 number;
        if (text.IsEmpty() || !number.ParseText(text) || zeroRule(number))
            break;
        CNum6 rounded;
        if (type == REPCOL_TAL0)
            rounded.RoundToUnits(number);
        else if (type == REPCOL_TAL1)
            rounded.RoundToTenths(number);
        else
            rounded.RoundToHundredths(number);
        text = rounded.FormatText(NUMFMT_GROUPED);
        break;
    }
    case REPCOL_NOTREF: {
        if (text.IsEmpty())
            break;
        // The cell's text is the key the visitor searches the document for, and its result
        // replaces the text. Without a controller or document the cell becomes empty.
        CReportCtrl* ctrl = GetReportCtrl();
        CString number;
        if (ctrl && ctrl->GetDataDocument()) {
            CRepVisitorGetNotSiffra visitor(text);
            visitor.VisitDoc(ctrl->GetDataDocument());
            number = visitor.m_result;
        }
        text = number;
        break;
    }
    default:
        break;
    }
}

CRepTabellCell* CRepTabell::FindRoundingTarget(CRepCellContext& context, int column, int sumRow)
{
    // The first pass looks upwards for the nearest non-empty cell marked to take rounding
    // differences, and stops at a sum or sub-total so that another group's figures are not
    // touched.
    for (int i = sumRow - 1; i >= 0; --i) {
        CRepTabellCell* cell = GetCell(column, i);
        // Null tells RecalculateSums to adjust the sum itself.
        if (!cell)
            return nullptr;
        const CString text = TrimmedRight(cell->m_swedishText);
        if (text.IsEmpty())
            continue;
        if (IsSumOrSubtotal(text))
            break;
        if (cell->m_roundingDifference > 0)
            return cell;
    }
    if (sumRow < 1)
        return nullptr;
    // With no marked cell, the second pass takes the nearest cell above that has a value, within
    // the same limit.
    for (int i = sumRow - 1; i >= 0; --i) {
        CRepTabellCell* cell = GetCell(column, i);
        if (!cell)
            return nullptr;
        const CString text = TrimmedRight(cell->m_swedishText);
        if (text.IsEmpty())
            continue;
        if (IsSumOrSubtotal(text))
            return nullptr;
        const CString resolved = Resolve(context, cell->m_swedishText);
        // A cell that resolves to nothing or to "0" is passed over, so that a line without an
        // amount does not suddenly show 1.
        if (!resolved.IsEmpty() && resolved != "0")
            return cell;
    }
    return nullptr;
}
