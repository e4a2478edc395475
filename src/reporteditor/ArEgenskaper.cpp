/*
 * Shows and stores text styles at three levels: the global set of the report, single report
 * elements (row, cell, column heading, heading, body text) and rows of the statement templates.
 * The element dialogs run through one base class that fills the shared lists, lets the subclass
 * fill its own controls, and on OK checks the size before the subclass writes to the element. The
 * lists carry inheritance as text: an inherited value stands behind its source label, and the two
 * parse functions turn such a text back into "unset". Registration at the end makes the global
 * dialog and the template-row dialog reachable from elsewhere.
 */
#include "reporteditor/ArEgenskaper.h"

#include "app/StartupRegistry.h"
#include "app/ToolDialogServices.h"
#include "platform/gui/Wnd.h"
#include "platform/text/CodePage.h"
#include "report/RepTabell.h"
#include "report/ReportContext.h"
#include "report/ReportDoc.h"
#include "pages/report/ReportStyleLists.h"
#include "statements/BrRrMall.h"
#include "statements/StatementContext.h"
#include "pages/statements/BrRrSkapaRad.h"
#include "system/MessageBox.h"
#include "ui/dialogs/PMScroll.h"
#include "values/StrUtil.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace {

enum : unsigned {
    IDS_STYLE_SIZE_MISSING = 32300,
    IDS_STYLE_HEADING_TITLE = 32301,
    IDS_STYLE_SOURCE_STANDARD = 64158,
};

constexpr WORD kFreeTextEditable = 1025;
constexpr WORD kFreeTextReadOnly = 2049;

// The codes of the cell-type list after its first entry, in list order.
constexpr int kCellTypeCodes[] = {63040, 63041, 63079, 63080, 63081, 63043, 63099, 63101};

// The controls the read-only form of an element dialog disables.
constexpr int kLockedControls[] = {IDC_STYLE_FONT,      IDC_STYLE_SIZE,      IDC_STYLE_BOLD,     IDC_STYLE_ITALIC,
                                   IDC_STYLE_UNDERLINE, IDC_STYLE_ALIGNMENT, IDC_STYLE_ROUNDING, IDC_STYLE_CELL_TYPE};

// A null text counts as empty. The length test comes first, so a text shorter than the prefix
// fails at once: "Ra" does not begin with "Rad", while "standard (10)" does begin with "Standard".
bool BeginsWithNoCase(const char* text, const char* prefix)
{
    const CString t(text ? text : "");
    const CString p(prefix);
    return t.GetLength() >= p.GetLength() && CompareNoCase1252(t.view().substr(0, p.GetLength()), p.view()) == 0;
}

// This is the reading side of ShowValue: a list text that starts with one of these words means
// "not set here". A source label that starts in another way would be read as a value of the
// element's own.
bool IsInheritText(const char* text)
{
    return BeginsWithNoCase(text, "Standard") || BeginsWithNoCase(text, "Rad");
}

// An unset number (-1) becomes an empty text instead of "-1"; 0 still gives "0".
CString Number(int value)
{
    CString text;
    if (value != -1)
        text.Format("%d", value);
    return text;
}

// The search starts at the top of the list (-1) and wants the whole text, so "1" is not taken as
// present because "10" is. An empty text is not added, which keeps unset values from leaving blank
// entries.
void AddIfMissing(CPCombo& combo, const CString& text)
{
    if (!text.IsEmpty() && combo.FindStringExact(-1, text) < 0)
        combo.AddString(text);
}

// Checked sets the flag; unchecked leaves it to the layers below.
int FlagOf(CPCheckButton& check)
{
    return check.IsChecked() ? 1 : -1;
}

// Returns copies of the texts, so the caller can go through them without reading the list again.
std::vector<CString> ComboEntries(CPCombo& combo)
{
    std::vector<CString> entries;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString entry;
        combo.GetLBText(i, entry);
        entries.push_back(entry);
    }
    return entries;
}

// Takes the same route as the element lists, so the inherit words give -1 and a text without a
// number gives 0 here too.
int LeadingInteger(const CString& text)
{
    return ParseNumberSetting(text);
}

} // namespace

// ---- Shared rules ---------------------------------------------------------------------------

int ParseNumberSetting(const char* text)
{
    const CString t(text ? text : "");
    if (IsInheritText(t))
        return -1;
    if (CompareNoCase1252(t.view(), "Ja") == 0)
        return 1;
    if (CompareNoCase1252(t.view(), "Nej") == 0)
        return 0;
    const char* p = t.GetString();
    while (*p == ' ')
        ++p;
    // A sign counts only with a digit right after it, so "-" and "abc" give 0, while "12 pt" gives
    // 12 and " -3" gives -3.
    if (!(std::isdigit(static_cast<unsigned char>(*p)) ||
          ((*p == '-' || *p == '+') && std::isdigit(static_cast<unsigned char>(p[1])))))
        return 0;
    const long value = std::strtol(p, nullptr, 10);
    // strtol stops at the limits of long for huge input, and this clamp then keeps the result well
    // within int: "250000" comes back as 100000.
    return value > 100000 ? 100000 : value < -100000 ? -100000 : static_cast<int>(value);
}

// The two inherit words are matched as prefixes, since a value in brackets may follow them, but
// "Enligt kolumntyp" must be the whole text. Other texts come back unchanged, with their case and
// spaces.
CString ParseTextSetting(const char* text)
{
    const CString t(text ? text : "");
    if (IsInheritText(t) || CompareNoCase1252(t.view(), "Enligt kolumntyp") == 0)
        return CString();
    return t;
}

// An emptied size box parses as 0 and is refused, while "Standard (10)" parses as -1 and passes.
bool IsFontSizeMissing(int size)
{
    return size == 0 || size < -1;
}

// List positions start at 1 for the types, so entry 1 gives 63040 and entry 8 gives 63101. Entry
// 0, an empty selection (-1) and anything past the end give -1. The table must stay in step with
// the order in which FillCellTypeCombo adds its entries.
int CellTypeCodeOfEntry(int entry)
{
    if (entry >= 1 && entry <= static_cast<int>(std::size(kCellTypeCodes)))
        return kCellTypeCodes[entry - 1];
    return -1;
}

// The inverse of CellTypeCodeOfEntry: 63079 stands at index 2 and gives entry 3. Code -1 is not in
// the table and gives entry 0, which maps back to -1, so a cell without a type of its own survives
// opening the dialog and pressing OK.
int CellTypeEntryOfCode(int code)
{
    for (size_t i = 0; i < std::size(kCellTypeCodes); ++i)
        if (kCellTypeCodes[i] == code)
            return static_cast<int>(i) + 1;
    return 0;
}

// ---- The element dialogs --------------------------------------------------------------------

CArStyleDialog::CArStyleDialog(UINT templateId, CArResolvedStyle& style, const char* ownLabel, bool readOnly,
                               CWnd* parent)
    : CPDialog2(templateId, parent), m_style(style), m_ownLabel(ownLabel ? ownLabel : ""), m_readOnly(readOnly)
{
}

// One base class serves several dialog templates, so a control that is not on all of them is
// looked up before it is attached or disabled.
bool CArStyleDialog::HasControl(int id)
{
    return GetDlgItem(id) != nullptr;
}

// The text put in the list is all that remembers whether a value is inherited, because OK parses
// the text and does not look at the source again. A value outside the standard choices is added
// first, so it can be selected and read back as it was.
void CArStyleDialog::ShowValue(CPCombo& combo, const CString& source, const CString& value)
{
    const CString shown = DescribeValueInCombo(source, value, m_ownLabel, &combo);
    AddIfMissing(combo, shown);
    combo.SelectText(shown);
}

// The shared lists are filled first, then the subclass's controls, and the locking comes last so
// that it acts on controls that are already set up.
BOOL CArStyleDialog::OnInitDialog()
{
    CPDialog2::OnInitDialog();
    const CArResolvedStyle& s = m_style;
    m_font.Attach(this, IDC_STYLE_FONT, kFreeTextEditable);
    FillFontCombo(m_font);
    ShowValue(m_font, s.fontNameSource, s.fontName);
    m_size.Attach(this, IDC_STYLE_SIZE, kFreeTextEditable);
    FillFontSizeCombo(m_size);
    ShowValue(m_size, s.fontSizeSource, Number(s.fontSize));
    m_bold.Attach(this, IDC_STYLE_BOLD);
    FillYesNoCombo(m_bold);
    ShowValue(m_bold, s.boldSource, YesNoText(s.bold));
    m_italic.Attach(this, IDC_STYLE_ITALIC);
    FillYesNoCombo(m_italic);
    ShowValue(m_italic, s.italicSource, YesNoText(s.italic));
    // On a template without this control m_alignment stays unattached, so an Apply for such a
    // template must not call Alignment().
    if (HasControl(IDC_STYLE_ALIGNMENT)) {
        m_alignment.Attach(this, IDC_STYLE_ALIGNMENT);
        FillAlignmentCombo(m_alignment);
        // A placement is kept in any case ("HÖGER"); an own one shows in the list's spelling.
        CString placement = s.textPlacement;
        for (const CString& entry : ComboEntries(m_alignment))
            if (CompareNoCase1252(entry.view(), placement.view()) == 0)
                placement = entry;
        ShowValue(m_alignment, s.textPlacementSource, placement);
    }
    FillOwnControls();
    // The two reconcile boxes are not among the locked controls and stay as FillOwnControls left
    // them. OK still runs Apply in this form, so the boxes are stored along with the values shown
    // in the locked controls.
    if (m_readOnly)
        for (int id : kLockedControls)
            if (HasControl(id))
                EnableControl(id, false);
    return TRUE;
}

// The size is checked before anything is written, so a refused size leaves the element untouched
// and the dialog open.
void CArStyleDialog::OnOK()
{
    if (IsFontSizeMissing(Size())) {
        MessageBeep(0);
        WarningBox(LoadResString(IDS_STYLE_SIZE_MISSING));
        // Focus may only go to a control that can take it; in the read-only form the size box is
        // disabled.
        if (CWnd* size = GetDlgItem(IDC_STYLE_SIZE); size && size->IsWindowVisible() && size->IsWindowEnabled())
            GotoDlgCtrl(size);
        return;
    }
    Apply();
    EndDialog(IDOK);
}

CEgenskaperRadDlg::CEgenskaperRadDlg(CArResolvedStyle& style, CWnd* parent)
    : CArStyleDialog(IDD_AR_STYLE_ROW, style, LoadResString(64159), false, parent)
{
}

// The boxes have two states but the style values have three: only 1 shows as checked, while 0 and
// -1 (unset) both show as unchecked.
void CEgenskaperRadDlg::FillOwnControls()
{
    m_lineSpacing.Attach(this, IDC_STYLE_LINE_SPACING, kFreeTextEditable);
    FillLineSpacingCombo(m_lineSpacing);
    ShowValue(m_lineSpacing, m_style.lineSpacingSource, Number(m_style.lineSpacing));
    m_newSum.Attach(this, IDC_STYLE_NEW_SUM);
    m_newSum.SetCheck(m_style.newSumBlock == 1 ? 1 : 0);
    m_notInSum.Attach(this, IDC_STYLE_NOT_IN_SUM);
    m_notInSum.SetCheck(m_style.excludedFromSum == 1 ? 1 : 0);
    m_printAlways.Attach(this, IDC_STYLE_PRINT_ALWAYS);
    m_printAlways.SetCheck(m_style.subHeading == 1 ? 1 : 0);
}

void CEgenskaperRadDlg::Apply()
{
    // Without a table there is nothing to store; OnOK still closes the dialog with IDOK.
    CRepTabell* table = m_style.table;
    if (!table)
        return;
    const CString font = Font(), placement = Alignment();
    const int size = Size(), bold = Bold(), italic = Italic();
    const int spacing = ParseNumberSetting(m_lineSpacing.GetText());
    // The row keeps its two sum flags as set or not (any value but 0 sets them).
    const int newSum = FlagOf(m_newSum), excluded = m_notInSum.IsChecked() ? 1 : 0,
              sub = m_printAlways.IsChecked() ? 1 : 0;
    // Row -1 stands for the heading row, whose style the table holds itself; a row index the table
    // does not know changes nothing. The last three arguments are plain integers in the order
    // excluded, sub, newSum, so a mix-up would compile without complaint. An unchecked newSum is
    // stored as -1, the other two as 0.
    if (m_style.rowIndex == -1)
        table->m_headingRowStyle.Set(*table, font, size, bold, italic, placement, spacing, excluded, sub, newSum);
    else if (CRepTabellRad* row = table->GetRow(m_style.rowIndex))
        row->SetStyle(*table, font, size, bold, italic, placement, spacing, excluded, sub, newSum);
}

CEgenskaperCellDlg::CEgenskaperCellDlg(UINT templateId, CArResolvedStyle& style, bool readOnly, CWnd* parent)
    : CArStyleDialog(templateId, style, "", readOnly, parent)
{
}

// The heading test must come first, because a heading has no textItem and would otherwise get the
// help page of the cell.
int CEgenskaperCellDlg::GetHelpId()
{
    if (m_style.heading)
        return kArHeadingStyleHelp;
    return m_style.textItem ? IDD_AR_STYLE_TEXT : IDD_AR_STYLE_CELL;
}

void CEgenskaperCellDlg::FillOwnControls()
{
    if (m_style.heading)
        SetWindowText(LoadResString(IDS_STYLE_HEADING_TITLE));
    m_underline.Attach(this, IDC_STYLE_UNDERLINE);
    m_underline.SetCheck(m_style.underline == 1 ? 1 : 0);
    // A template without the type list has none of the controls below either. They stay
    // unattached, which works because the text branch of Apply returns before it reads them.
    if (!HasControl(IDC_STYLE_CELL_TYPE))
        return;
    m_cellType.Attach(this, IDC_STYLE_CELL_TYPE);
    FillCellTypeCombo(m_cellType);
    m_rounding.Attach(this, IDC_STYLE_ROUNDING);
    m_reconcile.Attach(this, IDC_STYLE_RECONCILE);
    m_reconcilePrevious.Attach(this, IDC_STYLE_RECONCILE_PREVIOUS);
    m_rounding.SetCheck(m_style.roundingDifference == 1 ? 1 : 0);
    m_reconcile.SetCheck(m_style.reconcileWithNote == 1 ? 1 : 0);
    m_reconcilePrevious.SetCheck(m_style.reconcilePreviousWithNote == 1 ? 1 : 0);
    // The type is read from the cell's own override and not from the resolved style, so a type
    // that comes from the column shows as entry 0. A cell that is not found is treated the same
    // way.
    if (IsTableCell()) {
        const CRepTabellCell* cell = m_style.table->GetCell(m_style.columnIndex, m_style.rowIndex);
        m_cellType.SetCurSel(CellTypeEntryOfCode(cell ? cell->m_typeOverride : -1));
        return;
    }
    // A column heading has no type and none of the cell's flags; a heading has no type either.
    m_cellType.SetCurSel(-1);
    EnableControl(IDC_STYLE_CELL_TYPE, false);
    if (IsColumnHeading() || m_style.heading)
        for (int id : {IDC_STYLE_ROUNDING, IDC_STYLE_RECONCILE, IDC_STYLE_RECONCILE_PREVIOUS})
            EnableControl(id, false);
}

// The record tells which element is edited by the pointer that is set: body text first, then
// heading, then table. Each branch returns, so one OK changes one element.
void CEgenskaperCellDlg::Apply()
{
    const CString font = Font();
    const int size = Size(), bold = Bold(), italic = Italic(), underline = FlagOf(m_underline);
    // The text's present placement is passed back unchanged, since this branch does not read the
    // alignment list.
    if (CRepText* text = m_style.textItem) {
        text->SetTextStyle(font, size, bold, italic, underline, text->m_textPlacement);
        return;
    }
    const CString placement = Alignment();
    // The heading's fields are assigned directly, so the change has to be reported with
    // SetModified.
    if (CReportRub* heading = m_style.heading) {
        heading->m_fontName = font;
        heading->m_fontSize = size;
        heading->m_bold = bold;
        heading->m_italic = italic;
        heading->m_underline = underline;
        heading->m_textPlacement = placement;
        heading->SetModified();
        return;
    }
    CRepTabell* table = m_style.table;
    if (!table)
        return;
    // The rounding box is disabled for a column heading, so the column's present flag is handed
    // back instead of the state of the box.
    if (IsColumnHeading()) {
        if (CRepTabellKol* column = table->GetColumn(m_style.columnIndex))
            column->SetStyle(*table, font, size, bold, italic, underline, placement, column->m_roundingDifference);
        return;
    }
    // Unchecked boxes are stored as -1 (unset), not as 0, and list entry 0 is stored as type -1.
    if (CRepTabellCell* cell = table->GetCell(m_style.columnIndex, m_style.rowIndex))
        cell->SetStyle(*table, font, size, bold, italic, underline, placement, FlagOf(m_reconcile),
                       FlagOf(m_reconcilePrevious), FlagOf(m_rounding), CellTypeCodeOfEntry(m_cellType.GetCurSel()));
}

// ---- The global style -----------------------------------------------------------------------

namespace {

// Ties a size control to its member in the settings, so that filling and storing go through the
// same table and cannot drift apart. The ids are needed here because they do not run in sequence.
struct GlobalSizeField
{
    int id;
    int CArStyleSettings::*field;
};
const GlobalSizeField kGlobalSizes[] = {
    {IDC_GLOBAL_HEADING1_SIZE, &CArStyleSettings::heading1Size}, {IDC_GLOBAL_HEADING2_SIZE, &CArStyleSettings::heading2Size},
    {IDC_GLOBAL_HEADING3_SIZE, &CArStyleSettings::heading3Size}, {IDC_GLOBAL_BODY_SIZE, &CArStyleSettings::bodySize},
    {IDC_GLOBAL_TABLE_SIZE, &CArStyleSettings::tableSize},
};
// The position is the link to the control: entry i belongs to IDC_GLOBAL_FIRST_BOLD + i, so entry
// 5 (headingRowBold) is control 9541. The italic table follows the same order, and both need as
// many entries as the button arrays have elements.
int CArStyleSettings::*const kGlobalBolds[] = {
    &CArStyleSettings::heading1Bold, &CArStyleSettings::heading2Bold,   &CArStyleSettings::heading3Bold,
    &CArStyleSettings::bodyBold,     &CArStyleSettings::tableBold,      &CArStyleSettings::headingRowBold,
    &CArStyleSettings::subtotalRowBold, &CArStyleSettings::sumRowBold};
int CArStyleSettings::*const kGlobalItalics[] = {
    &CArStyleSettings::heading1Italic, &CArStyleSettings::heading2Italic,   &CArStyleSettings::heading3Italic,
    &CArStyleSettings::bodyItalic,     &CArStyleSettings::tableItalic,      &CArStyleSettings::headingRowItalic,
    &CArStyleSettings::subtotalRowItalic, &CArStyleSettings::sumRowItalic};

// A font that the list lacks is added, so the name in the settings can be selected and is read
// back unchanged on OK.
void ShowFont(CPDialog2& dialog, CPCombo& combo, int id, const CString& font)
{
    combo.Attach(&dialog, id, kFreeTextEditable);
    FillFontCombo(combo);
    AddIfMissing(combo, font);
    combo.SelectText(font);
}

void ShowSpacing(CPDialog2& dialog, CPCombo& combo, int id, int spacing)
{
    combo.Attach(&dialog, id, kFreeTextEditable);
    FillLineSpacingCombo(combo);
    AddIfMissing(combo, Number(spacing));
    combo.SelectText(Number(spacing));
}

} // namespace

CEgenskaperGlobalDlg::CEgenskaperGlobalDlg(CArStyleSettings& settings, CWnd* parent)
    : CPDialog2(IDD_AR_STYLE_GLOBAL, parent), m_settings(settings)
{
}

// Values appear bare here, without a source label, unlike in the element dialogs.
BOOL CEgenskaperGlobalDlg::OnInitDialog()
{
    CPDialog2::OnInitDialog();
    const CArStyleSettings& s = m_settings;
    ShowFont(*this, m_headingFont, IDC_GLOBAL_HEADING_FONT, s.headingFont);
    ShowFont(*this, m_bodyFont, IDC_GLOBAL_BODY_FONT, s.bodyFont);
    ShowFont(*this, m_tableFont, IDC_GLOBAL_TABLE_FONT, s.tableFont);
    for (size_t i = 0; i < m_sizes.size(); ++i) {
        m_sizes[i].Attach(this, kGlobalSizes[i].id, kFreeTextEditable);
        m_sizes[i].SetText(Number(s.*kGlobalSizes[i].field));
        new CPMScroll(&m_sizes[i], true);
    }
    for (size_t i = 0; i < m_bolds.size(); ++i) {
        m_bolds[i].Attach(this, IDC_GLOBAL_FIRST_BOLD + static_cast<int>(i));
        // Any value but 0 shows as checked; OnOK stores only 1 or 0.
        m_bolds[i].SetCheck(s.*kGlobalBolds[i] ? 1 : 0);
        m_italics[i].Attach(this, IDC_GLOBAL_FIRST_ITALIC + static_cast<int>(i));
        m_italics[i].SetCheck(s.*kGlobalItalics[i] ? 1 : 0);
    }
    ShowSpacing(*this, m_bodySpacing, IDC_GLOBAL_BODY_SPACING, s.bodyLineSpacing);
    ShowSpacing(*this, m_tableSpacing, IDC_GLOBAL_TABLE_SPACING, s.tableLineSpacing);
    // The body spacing is hidden but was still filled above, because OnOK reads it back into
    // bodyLineSpacing. Without the filling, OK would overwrite that setting.
    ShowControl(IDC_GLOBAL_BODY_SPACING, false);
    for (int id = IDC_GLOBAL_FIRST_UNUSED_SIZE; id < IDC_GLOBAL_FIRST_UNUSED_SIZE + 3; ++id)
        ShowControl(id, false);
    return TRUE;
}

// Writes straight into the set the caller passed in, control by control in the same table order as
// OnInitDialog.
void CEgenskaperGlobalDlg::OnOK()
{
    CArStyleSettings& s = m_settings;
    s.headingFont = m_headingFont.GetText();
    s.bodyFont = m_bodyFont.GetText();
    s.tableFont = m_tableFont.GetText();
    for (size_t i = 0; i < m_sizes.size(); ++i)
        s.*kGlobalSizes[i].field = m_sizes[i].GetInteger();
    for (size_t i = 0; i < m_bolds.size(); ++i) {
        s.*kGlobalBolds[i] = m_bolds[i].IsChecked() ? 1 : 0;
        s.*kGlobalItalics[i] = m_italics[i].IsChecked() ? 1 : 0;
    }
    s.bodyLineSpacing = LeadingInteger(m_bodySpacing.GetText());
    s.tableLineSpacing = LeadingInteger(m_tableSpacing.GetText());
    EndDialog(IDOK);
}

// ---- The statement-template row -------------------------------------------------------------

CEgenskapBrRrRad::CEgenskapBrRrRad(CBrRrMallNodeInfo& row, const RowPrintFormat& format, bool balanceSheet,
                                   CWnd* parent)
    : CPDialog2(IDD_BRRR_ROW_STYLE, parent), m_row(row), m_format(format), m_balanceSheet(balanceSheet)
{
}

BOOL CEgenskapBrRrRad::OnInitDialog()
{
    CPDialog2::OnInitDialog();
    // The template's caption holds two titles separated by a semicolon, the balance sheet's first
    // and the income statement's second. If the wanted part is missing, the caption stays as it
    // is.
    CString titles;
    GetWindowText(titles);
    CStringArray fields;
    SplitString(titles, fields, ';', true);
    const size_t field = m_balanceSheet ? 0 : 1;
    if (field < fields.size())
        SetWindowText(fields[field]);

    const RowPrintFormat& f = m_format;
    const CString standard = LoadResString(IDS_STYLE_SOURCE_STANDARD);
    // An own value is shown bare, an inherited one behind the standard label. With ownSize false
    // and styleSize 10 the list shows the label with 10, which ParseNumberSetting must read as -1
    // on OK for the row to go on inheriting.
    auto show = [&](CPCombo& combo, bool own, const CString& value, const CString& inherited) {
        const CString shown = own ? value : DescribeValueInCombo(standard, inherited, "", &combo);
        AddIfMissing(combo, shown);
        combo.SelectText(shown);
    };
    m_font.Attach(this, IDC_STYLE_FONT, kFreeTextReadOnly);
    // The font is for display only; OnOK does not store it.
    m_font.SetText(f.face);
    m_size.Attach(this, IDC_STYLE_SIZE, kFreeTextEditable);
    FillFontSizeCombo(m_size);
    show(m_size, f.ownSize, Number(f.size), Number(f.styleSize));
    m_bold.Attach(this, IDC_STYLE_BOLD);
    FillYesNoCombo(m_bold);
    show(m_bold, f.ownBold, YesNoText(f.bold), YesNoText(f.styleBold));
    m_italic.Attach(this, IDC_STYLE_ITALIC);
    FillYesNoCombo(m_italic);
    show(m_italic, f.ownItalic, YesNoText(f.italic), YesNoText(f.styleItalic));
    m_rowHeight.Attach(this, IDC_STYLE_ROW_HEIGHT, kFreeTextEditable);
    FillColumnWidthCombo(m_rowHeight);
    show(m_rowHeight, f.ownRowHeight, Number(f.rowHeight), Number(f.styleRowHeight));
    m_printAlways.Attach(this, IDC_STYLE_PRINT_ALWAYS);
    m_printAlways.SetCheck(f.subHeading ? 1 : 0);
    m_boldSum.Attach(this, IDC_STYLE_BOLD_SUM);
    m_boldSum.SetCheck(f.boldSum ? 1 : 0);
    m_hideZero.Attach(this, IDC_STYLE_HIDE_ZERO);
    m_hideZero.SetCheck(f.hideZeroBalance ? 1 : 0);
    m_headingRow.Attach(this, IDC_STYLE_HEADING_ROW);
    m_headingRow.SetCheck(f.headingRow ? 1 : 0);
    // In a K2 closing the dialog only displays the row: the controls disabled here are exactly
    // those that OnOK reads.
    if (IsK2AnnualClosing())
        for (int id : {IDC_STYLE_SIZE, IDC_STYLE_BOLD, IDC_STYLE_ITALIC, IDC_STYLE_ROW_HEIGHT, IDC_STYLE_PRINT_ALWAYS,
                       IDC_STYLE_BOLD_SUM, IDC_STYLE_HIDE_ZERO, IDC_STYLE_HEADING_ROW})
            EnableControl(id, false);
    return TRUE;
}

// The size is tested before the first assignment, so a refused size leaves the whole row as it
// was. A list left on its inherited entry stores -1.
void CEgenskapBrRrRad::OnOK()
{
    const int size = ParseNumberSetting(m_size.GetText());
    if (IsFontSizeMissing(size)) {
        MessageBeep(0);
        WarningBox(LoadResString(IDS_STYLE_SIZE_MISSING));
        if (CWnd* item = GetDlgItem(IDC_STYLE_SIZE); item && item->IsWindowVisible() && item->IsWindowEnabled())
            GotoDlgCtrl(item);
        return;
    }
    m_row.m_FontSize = size;
    m_row.m_FontBold = ParseNumberSetting(m_bold.GetText());
    m_row.m_FontItalic = ParseNumberSetting(m_italic.GetText());
    m_row.m_RowHeight = ParseNumberSetting(m_rowHeight.GetText());
    // The "print always" box is stored as the row's sub-heading flag, the same pairing as in the
    // table-row dialog.
    m_row.m_SubHeading = m_printAlways.IsChecked();
    m_row.m_BoldSum = m_boldSum.IsChecked();
    m_row.m_HideZeroBalance = m_hideZero.IsChecked();
    m_row.m_HeadingRow = m_headingRow.IsChecked();
    EndDialog(IDOK);
}

// The dialog keeps a reference to the format, so the local must live until DoModal returns.
bool EditRowPrintProperties(CBrRrMallNodeInfo& row, bool balanceSheet, CWnd* parent)
{
    CBrRrTreeNodePtrList& statement = balanceSheet ? GetBalanceSheetTemplate() : GetIncomeStatementTemplate();
    const RowPrintFormat format = statement.SetRowPrintFormat(&row, balanceSheet, false);
    CEgenskapBrRrRad dialog(row, format, balanceSheet, parent);
    return dialog.DoModal() == IDOK;
}

// False means either a K2 closing or a cancelled dialog; the caller cannot tell the two apart. OK
// changes the set returned by GetReportStyle directly.
bool EditGlobalReportStyle(CWnd* parent)
{
    if (IsK2AnnualClosing())
        return false;
    CEgenskaperGlobalDlg dialog(GetReportStyle(), parent);
    return dialog.DoModal() == IDOK;
}

namespace {
class CGlobalStyleService : public CReportStyleSettingsService
{
public:
    bool ShowReportStyleSettings(CWnd* parent) override { return EditGlobalReportStyle(parent); }
};
} // namespace

void RegisterAnnualReportStyleDialogs()
{
    // The registry is given the address of this object, so it is static and stays valid after the
    // function returns.
    static CGlobalStyleService service;
    GetStartupRegistry().RegisterService<CReportStyleSettingsService>(&service);
    SetRowPrintPropertiesFunction(&EditRowPrintProperties);
}
