/*
 * Works out how a heading, a text or a table cell of the report is to look, and prints text in
 * that look. A style is built in layers, each overwriting only what it has set itself: first the
 * standard for the kind from a style set, then the table row, then the cell, or the heading's or
 * text's own values. Unset is -1 for a number and empty for a string. Two style sets, one of them
 * for K2, are created when first asked for and shared from then on, and they can be read from and
 * written to an ini file. When describeSources is on, each layer also records where its values
 * came from.
 */
#include "report/ReportStyle.h"

#include "platform/os/PrivateProfile.h"
#include "print/PrintData.h"
#include "print/PrintDataRTF.h"
#include "report/RepTabell.h"
#include "report/ReportContext.h"
#include "report/ReportDoc.h"
#include "values/StrUtil.h"

#include <memory>

namespace {

enum : unsigned {
    IDS_STYLE_SOURCE_STANDARD = 64158,
    IDS_STYLE_SOURCE_ROW = 64159,
};

// The placement that leaves the choice to the caller: ApplyKind lays it into the style, and
// AlignmentCode answers it with the default alignment it was given.
const char* const kByColumnType = "Enligt kolumntyp";

// The int fields with their keys, in the order they are kept.
struct IntKey
{
    int CArStyleSettings::*field;
    const char* key;
};

// ReadIni and WriteIni both walk this table, which keeps each field under the same key in both
// directions. A new number field is kept in the ini file only once it is listed here.
const IntKey kIntKeys[] = {
    {&CArStyleSettings::heading1Size, "ARSizeRubrik1"},
    {&CArStyleSettings::heading1Bold, "ARBoldRubrik1"},
    {&CArStyleSettings::heading1Italic, "ARItalicRubrik1"},
    {&CArStyleSettings::heading2Size, "ARSizeRubrik2"},
    {&CArStyleSettings::heading2Bold, "ARBoldRubrik2"},
    {&CArStyleSettings::heading2Italic, "ARItalicRubrik2"},
    {&CArStyleSettings::heading3Size, "ARSizeRubrik3"},
    {&CArStyleSettings::heading3Bold, "ARBoldRubrik3"},
    {&CArStyleSettings::heading3Italic, "ARItalicRubrik3"},
    {&CArStyleSettings::bodySize, "ARSizeBody"},
    {&CArStyleSettings::bodyBold, "ARBoldBody"},
    {&CArStyleSettings::bodyItalic, "ARItalicBody"},
    {&CArStyleSettings::tableSize, "ARSizeTabell"},
    {&CArStyleSettings::tableBold, "ARBoldTabell"},
    {&CArStyleSettings::tableItalic, "ARItalicTabell"},
    {&CArStyleSettings::headingRowBold, "ARBoldRubrikRadTabell"},
    {&CArStyleSettings::headingRowItalic, "ARItalicRubrikRadTabell"},
    {&CArStyleSettings::subtotalRowBold, "ARBoldDelSumTabell"},
    {&CArStyleSettings::subtotalRowItalic, "ARItalicDelSumTabell"},
    {&CArStyleSettings::sumRowBold, "ARBoldSumTabell"},
    {&CArStyleSettings::sumRowItalic, "ARItalicSumTabell"},
    {&CArStyleSettings::bodyLineSpacing, "ARRadAvstandBody"},
    {&CArStyleSettings::tableLineSpacing, "ARRadAvstandTabell"},
};

struct FontKey
{
    CString CArStyleSettings::*field;
    const char* key;
};

// Fonts have a table of their own because they are strings and are read and written by other
// calls.
const FontKey kFontKeys[] = {
    {&CArStyleSettings::headingFont, "ARFontRubrik"},
    {&CArStyleSettings::bodyFont, "ARFontBody"},
    {&CArStyleSettings::tableFont, "ARFontTabell"},
};

// Copies a value that is set and records its source.
template <class T>
bool Lay(const CArResolvedStyle& style, T& target, const T& value, CString& source, const char* from)
{
    target = value;
    // Without describeSources the source texts are left as they were, so they mean something only
    // when it is on.
    if (style.describeSources)
        source = from;
    // Always true, so a caller can assign it straight to its own "something was set" result.
    return true;
}

// Zero is a set value: a cell with bold 0 switches off the bold of its sum row, while -1 lets it
// through.
bool IsSet(int value)
{
    return value != -1;
}

// Empty until GetReportStyleSet first needs them, and again after ResetReportStyleSets.
std::unique_ptr<CArStyleSettings> g_normal;
std::unique_ptr<CArStyleSettings> g_k2;

} // namespace

// Gives a value to each field in the two key tables, so nothing read earlier remains in them.
// Heading rows and sum rows are bold, subtotal rows are not.
void CArStyleSettings::SetK2Defaults()
{
    headingFont = "Arial";
    heading1Size = 12;
    heading1Bold = 1;
    heading1Italic = 0;
    heading2Size = 11;
    heading2Bold = 1;
    heading2Italic = 0;
    heading3Size = 10;
    heading3Bold = 1;
    heading3Italic = 0;
    // One family for the whole report: headings, body text and tables alike.
    bodyFont = "Arial";
    bodySize = 9;
    bodyBold = 0;
    bodyItalic = 0;
    tableFont = "Arial";
    tableSize = 8;
    tableBold = 0;
    tableItalic = 0;
    headingRowBold = 1;
    headingRowItalic = 0;
    subtotalRowBold = 0;
    subtotalRowItalic = 0;
    sumRowBold = 1;
    sumRowItalic = 0;
    bodyLineSpacing = 100;
    tableLineSpacing = 100;
}

// Overwrites the set with what the section holds. Where a number is missing the field keeps its
// present value, so the result depends on what the set held before the call.
void CArStyleSettings::ReadIni(const char* section, const char* iniFile)
{
    for (const IntKey& k : kIntKeys) {
        // These two sizes do not keep their present value when the key is missing but become 10.
        // In a set just filled by SetK2Defaults the table size would go from 8 to 10.
        const bool sizeOfBodyOrTable = k.field == &CArStyleSettings::bodySize || k.field == &CArStyleSettings::tableSize;
        this->*k.field = GetPrivateProfileInt(section, k.key, sizeOfBodyOrTable ? 10 : this->*k.field, iniFile);
    }
    for (const FontKey& k : kFontKeys) {
        // Has room for a font name of 49 characters and the terminating null.
        char buffer[50] = {};
        GetPrivateProfileString(section, k.key, "Arial", buffer, sizeof buffer, iniFile);
        // The default given in the call covers a missing key; this covers a key that is there with
        // nothing after it.
        this->*k.field = *buffer ? buffer : "Arial";
    }
}

// Writes every listed field, changed or not, so a later ReadIni of the same section finds all keys
// and needs none of its fallbacks.
void CArStyleSettings::WriteIni(const char* section, const char* iniFile) const
{
    for (const IntKey& k : kIntKeys) {
        CString value;
        value.Format("%d", this->*k.field);
        WritePrivateProfileString(section, k.key, value, iniFile);
    }
    for (const FontKey& k : kFontKeys)
        WritePrivateProfileString(section, k.key, this->*k.field, iniFile);
}

// Lays the standard of one kind into the style, as the bottom layer. Underline and the sum and
// note flags are not part of a standard and keep what they had.
void CArStyleSettings::ApplyKind(CArResolvedStyle& style, int kind) const
{
    // Has to come before the arrays, which are indexed with the kind itself; a kind out of range
    // leaves the style untouched.
    if (kind < STYLE_HEADING1 || kind > STYLE_SUM_ROW)
        return;
    // Holds four sizes only, for the three headings and body text. The table kinds all use
    // tableSize and must not index it.
    static const int CArStyleSettings::*const sizes[] = {&CArStyleSettings::heading1Size, &CArStyleSettings::heading2Size,
                                                         &CArStyleSettings::heading3Size, &CArStyleSettings::bodySize};
    // This array and the next have one entry for each kind, in the order of the STYLE_ constants.
    // A kind added or moved there needs the same change here.
    static const int CArStyleSettings::*const bolds[] = {
        &CArStyleSettings::heading1Bold, &CArStyleSettings::heading2Bold,    &CArStyleSettings::heading3Bold,
        &CArStyleSettings::bodyBold,     &CArStyleSettings::tableBold,       &CArStyleSettings::headingRowBold,
        &CArStyleSettings::subtotalRowBold, &CArStyleSettings::sumRowBold};
    static const int CArStyleSettings::*const italics[] = {
        &CArStyleSettings::heading1Italic, &CArStyleSettings::heading2Italic,    &CArStyleSettings::heading3Italic,
        &CArStyleSettings::bodyItalic,     &CArStyleSettings::tableItalic,       &CArStyleSettings::headingRowItalic,
        &CArStyleSettings::subtotalRowItalic, &CArStyleSettings::sumRowItalic};
    const bool tableKind = kind >= STYLE_TABLE;
    style.fontName = kind <= STYLE_HEADING3 ? headingFont : kind == STYLE_BODY ? bodyFont : tableFont;
    // With the K2 defaults a second level heading gets size 11 from the array, while a sum row
    // gets the common table size 8 and differs from plain rows by its bold.
    style.fontSize = tableKind ? tableSize : this->*sizes[kind];
    style.bold = this->*bolds[kind];
    style.italic = this->*italics[kind];
    // Body text is left without a placement, which AlignmentCode reads as left.
    if (kind != STYLE_BODY)
        style.textPlacement = kByColumnType;
    // For headings and body text the line spacing is not set here, so after a Reset it stays at
    // -1.
    if (tableKind)
        style.lineSpacing = tableLineSpacing;
    if (!style.describeSources)
        return;
    const CString standard = LoadResString(IDS_STYLE_SOURCE_STANDARD);
    style.fontNameSource = style.fontSizeSource = style.boldSource = style.italicSource = standard;
    if (kind != STYLE_BODY)
        style.lineSpacingSource = standard;
}

// Layers kind, row and cell, in that order, so the cell wins over the row and the row over the
// standard. The result speaks of the cell alone: what ApplyRowStyle returns is dropped. With
// keepPrevious the layers go on top of what the style already holds.
bool CArStyleSettings::ResolveTableCell(CArResolvedStyle& style, CRepTabell* table, int row, int column, int kind,
                                        bool keepPrevious) const
{
    if (!keepPrevious)
        style.Reset();
    // Comes after Reset, which would clear the position again.
    style.table = table;
    style.rowIndex = row;
    style.columnIndex = column;
    style.kind = kind;
    if (kind >= STYLE_HEADING1 && kind <= STYLE_SUM_ROW)
        ApplyKind(style, kind);
    ApplyRowStyle(style, table, row);
    return ApplyCellStyle(style, table, row, column);
}

// Reset must come first because it clears textItem, and ApplyTextStyle finds the text through that
// field.
void CArStyleSettings::ResolveText(CArResolvedStyle& style, CRepText* textItem) const
{
    style.Reset();
    style.textItem = textItem;
    style.kind = STYLE_BODY;
    ApplyKind(style, STYLE_BODY);
    ApplyTextStyle(style);
}

void CArStyleSettings::ResolveHeading(CArResolvedStyle& style, CReportRub* heading) const
{
    style.Reset();
    style.heading = heading;
    // With no heading the standard of level 1 is used, and ApplyHeadingStyle then adds nothing.
    const int level = heading ? heading->GetLevel() : 1;
    // There are three heading standards: level 0 falls to the first, and levels 4 and 5 share the
    // third.
    style.kind = level <= 1 ? STYLE_HEADING1 : level == 2 ? STYLE_HEADING2 : STYLE_HEADING3;
    ApplyKind(style, style.kind);
    ApplyHeadingStyle(style);
}

// Returns the shared set itself, so a change made through the reference shows everywhere. The
// reference is valid until ResetReportStyleSets.
CArStyleSettings& GetReportStyleSet(bool k2)
{
    std::unique_ptr<CArStyleSettings>& set = k2 ? g_k2 : g_normal;
    if (!set) {
        set = std::make_unique<CArStyleSettings>();
        // The normal set starts with the values its class gives it; only the K2 set is filled
        // here.
        if (k2)
            set->SetK2Defaults();
    }
    return *set;
}

// Drops both sets with any changes made to them. The next request builds a fresh one, and
// references handed out before must not be used any more.
void ResetReportStyleSets()
{
    g_normal.reset();
    g_k2.reset();
}

CArStyleSettings& GetReportStyle()
{
    // Asked anew at each call, so a change of closing is followed by the next call, but not by a
    // reference kept from before.
    return GetReportStyleSet(IsK2AnnualClosing());
}

// Clears position and values but not describeSources, so a caller can switch that on before
// resolving. The source texts also stay.
void CArResolvedStyle::Reset()
{
    table = nullptr;
    // Not -1, as that row index stands for the heading row of the table.
    rowIndex = -2;
    columnIndex = -2;
    textItem = nullptr;
    heading = nullptr;
    kind = STYLE_BODY;
    fontName.Empty();
    fontSize = -1;
    // The flags start at 0 and not at the unset -1, so that a resolved style always has a definite
    // answer for them.
    bold = italic = underline = 0;
    reconcileWithNote = reconcilePreviousWithNote = roundingDifference = 0;
    textPlacement.Empty();
    lineSpacing = -1;
    newSumBlock = excludedFromSum = subHeading = 0;
}

// Returns 0 for left, 1 for centred and 2 for right. Case does not matter: "Centrerad" gives 1.
int CArResolvedStyle::AlignmentCode(int defaultAlignment) const
{
    CString upper(textPlacement);
    upper.MakeUpper();
    if (upper == "VÄNSTER")
        return 0;
    if (upper == "CENTRERAD")
        return 1;
    if (upper == "HÖGER")
        return 2;
    if (CompareNoCaseSv(textPlacement, kByColumnType) == 0)
        return defaultAlignment;
    // An empty or unknown placement is printed from the left, whatever the default alignment is.
    return 0;
}

void CArResolvedStyle::PrintStyledText(CPrintData& printData, const char* text, int leftPosition, int rightPosition,
                                       int defaultAlignment, bool multiLine) const
{
    printData.SetFont(fontName, 0, fontSize, bold != 0, italic != 0, underline != 0, false);
    // The right position is used only when centring or aligning right, and only left-aligned text
    // is split into lines.
    switch (AlignmentCode(defaultAlignment)) {
    case 1:
        printData.PrintCentred(leftPosition, rightPosition, text);
        break;
    case 2:
        printData.PrintRight(rightPosition, text);
        break;
    default: {
        // A document written as RTF takes the text whole: its line breaks become the RTF's own.
        const auto* rtf = dynamic_cast<const CPrintDataRTF*>(&printData);
        if (multiLine && !(rtf && rtf->IsRtfMode()))
            PrintTextLines(printData, leftPosition, text);
        else
            printData.PrintTextAt(leftPosition, text);
        break;
    }
    }
}

// Lays the values of a table row over the style. Row -1 is the heading row, which has its style in
// the table itself; any other negative index, or a row the table does not have, changes nothing
// and gives false.
bool ApplyRowStyle(CArResolvedStyle& style, CRepTabell* table, int row)
{
    if (!table)
        return false;
    // The text is loaded only when sources are wanted, which spares the lookup for every other
    // cell.
    const CString rowSource = style.describeSources ? LoadResString(IDS_STYLE_SOURCE_ROW) : CString();
    CString font, placement;
    int size, boldValue, italicValue, spacing, newSum, excluded, sub;
    if (row == -1) {
        const TableHeadingRowStyle& h = table->m_headingRowStyle;
        font = h.fontName, size = h.fontSize, boldValue = h.bold, italicValue = h.italic, placement = h.textPlacement;
        spacing = h.lineSpacing, newSum = h.newSumBlock, excluded = h.excludedFromSum, sub = h.subHeading;
    } else {
        const CRepTabellRad* r = row >= 0 ? table->GetRow(row) : nullptr;
        if (!r)
            return false;
        font = r->m_fontName, size = r->m_fontSize, boldValue = r->m_bold, italicValue = r->m_italic;
        placement = r->m_textPlacement, spacing = r->m_lineSpacing, newSum = r->m_newSumBlock;
        excluded = r->m_excludedFromSum, sub = r->m_subHeading;
    }
    // Becomes true as soon as the row sets a value, even one equal to what the style already had.
    bool result = false;
    if (!font.IsEmpty())
        result = Lay(style, style.fontName, font, style.fontNameSource, rowSource);
    if (IsSet(size))
        result = Lay(style, style.fontSize, size, style.fontSizeSource, rowSource);
    if (IsSet(boldValue))
        result = Lay(style, style.bold, boldValue, style.boldSource, rowSource);
    if (IsSet(italicValue))
        result = Lay(style, style.italic, italicValue, style.italicSource, rowSource);
    if (!placement.IsEmpty())
        result = Lay(style, style.textPlacement, placement, style.textPlacementSource, rowSource);
    if (IsSet(spacing))
        result = Lay(style, style.lineSpacing, spacing, style.lineSpacingSource, rowSource);
    for (auto [value, target] : {std::pair{newSum, &style.newSumBlock}, std::pair{excluded, &style.excludedFromSum},
                                 std::pair{sub, &style.subHeading}})
        if (IsSet(value)) {
            *target = value;
            // A flag counts only when it is 1. A 0 is still laid into the style but does not make
            // the row differ.
            result = result || value == 1;
        }
    return result;
}

// Lays the cell's own values over the style and tells whether the cell departs from what its row
// and column give it.
bool ApplyCellStyle(CArResolvedStyle& style, CRepTabell* table, int row, int column)
{
    if (!table)
        return false;
    CString font, placement;
    int size, boldValue, italicValue, underlineValue, reconcile = -1, reconcilePrevious = -1, rounding = -1,
                                                      typeOverride = -1;
    // A heading cell takes its style from the column. Columns have no note, rounding or type
    // values, so these stay at -1 and are passed over.
    if (row == -1) {
        const CRepTabellKol* col = table->GetColumn(column);
        if (!col)
            return false;
        font = col->m_fontName, size = col->m_fontSize, boldValue = col->m_bold, italicValue = col->m_italic;
        underlineValue = col->m_underline, placement = col->m_textPlacement;
    } else {
        // GetCell takes the column first, the opposite of this function's own order.
        const CRepTabellCell* cell = table->GetCell(column, row);
        if (!cell)
            return false;
        font = cell->m_fontName, size = cell->m_fontSize, boldValue = cell->m_bold, italicValue = cell->m_italic;
        underlineValue = cell->m_underline, placement = cell->m_textPlacement;
        reconcile = cell->m_reconcileWithNote, reconcilePrevious = cell->m_reconcilePreviousWithNote;
        rounding = cell->m_roundingDifference, typeOverride = cell->m_typeOverride;
    }
    // An empty source marks a value as the cell's own, replacing the standard or row named by an
    // earlier layer.
    const CString own;
    bool r = false;
    if (!font.IsEmpty())
        r = Lay(style, style.fontName, font, style.fontNameSource, own);
    if (IsSet(size))
        r = Lay(style, style.fontSize, size, style.fontSizeSource, own);
    if (IsSet(boldValue))
        r = Lay(style, style.bold, boldValue, style.boldSource, own);
    if (IsSet(italicValue))
        r = Lay(style, style.italic, italicValue, style.italicSource, own);
    // The result of Lay is ignored on purpose: a flag set to 0 is laid in, but only a 1 makes the
    // cell differ.
    auto flag = [&](int value, int& target, CString& source) {
        if (!IsSet(value))
            return;
        Lay(style, target, value, source, own);
        r = r || value == 1;
    };
    flag(underlineValue, style.underline, style.underlineSource);
    flag(reconcile, style.reconcileWithNote, style.reconcileWithNoteSource);
    flag(reconcilePrevious, style.reconcilePreviousWithNote, style.reconcilePreviousWithNoteSource);
    if (!placement.IsEmpty())
        r = Lay(style, style.textPlacement, placement, style.textPlacementSource, own);
    flag(rounding, style.roundingDifference, style.roundingDifferenceSource);
    // Looked at only when nothing else differs. A cell whose type override equals the type of its
    // column is still an ordinary cell, so the answer is then false.
    if (typeOverride != -1 && !r)
        return typeOverride != table->GetColumnType(column);
    return r;
}

namespace {
// The top layer for headings and texts, which have the same six values. It gives no result, since
// neither caller asks whether something was set.
void ApplyOwnStyle(CArResolvedStyle& style, const CString& font, int size, int boldValue, int italicValue,
                   int underlineValue, const CString& placement)
{
    const CString own;
    if (!font.IsEmpty())
        Lay(style, style.fontName, font, style.fontNameSource, own);
    if (IsSet(size))
        Lay(style, style.fontSize, size, style.fontSizeSource, own);
    if (IsSet(boldValue))
        Lay(style, style.bold, boldValue, style.boldSource, own);
    if (IsSet(italicValue))
        Lay(style, style.italic, italicValue, style.italicSource, own);
    if (IsSet(underlineValue))
        Lay(style, style.underline, underlineValue, style.underlineSource, own);
    if (!placement.IsEmpty())
        Lay(style, style.textPlacement, placement, style.textPlacementSource, own);
}
} // namespace

void ApplyHeadingStyle(CArResolvedStyle& style)
{
    // Without a heading the standard laid in before stays as it is.
    if (const CReportRub* h = style.heading)
        ApplyOwnStyle(style, h->m_fontName, h->m_fontSize, h->m_bold, h->m_italic, h->m_underline, h->m_textPlacement);
}

void ApplyTextStyle(CArResolvedStyle& style)
{
    if (const CRepText* t = style.textItem)
        ApplyOwnStyle(style, t->m_fontName, t->m_fontSize, t->m_bold, t->m_italic, t->m_underline, t->m_textPlacement);
}

// Picks the kind to resolve a row with. A row that holds both a sum and a subtotal counts as a sum
// row, so the sum is tested first. The heading row, as a negative index, gets the plain table
// kind.
int RowStyleKind(const CRepTabell& table, int row)
{
    if (row < 0)
        return STYLE_TABLE;
    if (table.RowHasSum(row))
        return STYLE_SUM_ROW;
    if (table.RowHasSubtotal(row))
        return STYLE_SUBTOTAL_ROW;
    return STYLE_TABLE;
}

int PrintTextLines(CPrintData& printData, int position, const char* text)
{
    const CString all(text ? text : "");
    // Nothing is printed for null or empty text, but the result is 1 all the same.
    if (all.IsEmpty())
        return 1;
    CStringArray parts;
    SplitString(all, parts, '\r', true);
    const int count = static_cast<int>(parts.size());
    printData.KeepLines(count);
    for (int i = 0; i < count; ++i) {
        CString part = parts[static_cast<size_t>(i)];
        // Splitting at the carriage return leaves the line feed at the start of the next part:
        // "a\r\nb" becomes "a" and "\nb", and the second is printed as "b".
        if (!part.IsEmpty() && part[0] == '\n')
            part = part.Mid(1);
        printData.PrintTextAt(position, part);
        // Moves on between lines only, so the position is still on the last line afterwards and
        // ending that line is left to the caller.
        if (i + 1 < count)
            printData.NewLine(100);
    }
    return 1;
}

CString YesNoText(int flag)
{
    // Any value but 0 gives "Ja", the unset -1 too. It therefore suits resolved flags, which start
    // at 0.
    return flag ? "Ja" : "Nej";
}

// With both parts the second goes in brackets: "Standard" and "Arial" give "Standard (Arial)".
// Without a first part the second stands alone, and without a second the result is empty.
CString DescribeValue(const char* first, const char* second)
{
    const CString a(first ? first : ""), b(second ? second : "");
    if (!a.IsEmpty() && !b.IsEmpty())
        return a + " (" + b + ")";
    return b;
}
