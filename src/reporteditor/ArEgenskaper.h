#pragma once

// The text-style dialogs of the annual report: the global style of the whole report (812), the
// own style of a table row (810), of a cell, a column heading or a heading (811), of a body text
// (813), and how one row of the balance sheet or the income statement prints (815).
//
// The element dialogs work on a resolved style with its sources (the caller fills it from the
// element); each list shows either the element's own value or the inherited one behind the name
// of the layer it comes from ("Standard (10)"), and OK turns such an inherited entry back into
// an unset value. Nothing is applied before OK.

#include "report/ReportStyle.h"
#include "ui/dialogs/PButtons.h"
#include "ui/dialogs/PCombo.h"
#include "ui/dialogs/PDialog2.h"
#include "ui/dialogs/PEdit.h"

#include <array>

class CBrRrMallNodeInfo;
struct RowPrintFormat;

inline constexpr UINT IDD_AR_STYLE_ROW = 810;
inline constexpr UINT IDD_AR_STYLE_CELL = 811;
inline constexpr UINT IDD_AR_STYLE_GLOBAL = 812;
inline constexpr UINT IDD_AR_STYLE_TEXT = 813;
inline constexpr UINT IDD_BRRR_ROW_STYLE = 815;
// The heading dialog is 811 under a help page of its own.
inline constexpr int kArHeadingStyleHelp = 822;

enum : int {
    IDC_STYLE_FONT = 9561,
    IDC_STYLE_SIZE = 9562,
    IDC_STYLE_BOLD = 9564,
    IDC_STYLE_ITALIC = 9566,
    IDC_STYLE_UNDERLINE = 9567,
    IDC_STYLE_ALIGNMENT = 9568,
    IDC_STYLE_LINE_SPACING = 9569,
    IDC_STYLE_NEW_SUM = 9599,
    IDC_STYLE_NOT_IN_SUM = 9570,
    IDC_STYLE_PRINT_ALWAYS = 9571,
    IDC_STYLE_CELL_TYPE = 9945,
    IDC_STYLE_ROUNDING = 9944,
    IDC_STYLE_RECONCILE = 9577,
    IDC_STYLE_RECONCILE_PREVIOUS = 9576,
    IDC_STYLE_ROW_HEIGHT = 9947,
    IDC_STYLE_BOLD_SUM = 9535,
    IDC_STYLE_HIDE_ZERO = 1001,
    IDC_STYLE_HEADING_ROW = 1002,
};

enum : int {
    IDC_GLOBAL_HEADING_FONT = 9532,
    IDC_GLOBAL_BODY_FONT = 9563,
    IDC_GLOBAL_TABLE_FONT = 9565,
    IDC_GLOBAL_HEADING1_SIZE = 9533,
    IDC_GLOBAL_HEADING2_SIZE = 9554,
    IDC_GLOBAL_HEADING3_SIZE = 9555,
    IDC_GLOBAL_BODY_SIZE = 9556,
    IDC_GLOBAL_TABLE_SIZE = 9557,
    IDC_GLOBAL_FIRST_BOLD = 9536,   // to 9543: heading 1 to 3, body, table, heading row, subtotal, total
    IDC_GLOBAL_FIRST_ITALIC = 9546, // to 9553 in the same order
    IDC_GLOBAL_BODY_SPACING = 9544,
    IDC_GLOBAL_TABLE_SPACING = 9545,
    IDC_GLOBAL_FIRST_UNUSED_SIZE = 9558, // to 9560, never shown
};

// -1 (inherit) for a text that begins with "Standard" or "Rad"; 1 for "Ja", 0 for "Nej" (case
// ignored); otherwise the text's leading integer, 0 when it has none.
int ParseNumberSetting(const char* text);
// Empty (inherit) for a text that begins with "Standard" or "Rad" or is "Enligt kolumntyp"
// (case ignored); otherwise the text.
CString ParseTextSetting(const char* text);
// A size the element dialogs refuse: 0 or below -1 (-1 inherits).
bool IsFontSizeMissing(int size);
// The cell-type list: entry 0 is the column's type (-1), then the eight types in list order; a
// code the list does not hold shows entry 0.
int CellTypeCodeOfEntry(int entry);
int CellTypeEntryOfCode(int code);

// What the element dialogs share: the lists of font, size, bold, italic and alignment, the size
// check on OK and the read-only form.
class CArStyleDialog : public CPDialog2
{
public:
    // ownLabel: the source label of the dialog's own layer ("Rad" for a row, empty otherwise).
    CArStyleDialog(UINT templateId, CArResolvedStyle& style, const char* ownLabel, bool readOnly, CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CArResolvedStyle& m_style;
    CString m_ownLabel;
    bool m_readOnly;
    CPCombo m_font;
    CPCombo m_size;
    CPCombo m_bold;
    CPCombo m_italic;
    CPCombo m_alignment;

protected:
    // The dialog's own controls beside the shared ones; the shared ones are filled first.
    virtual void FillOwnControls() = 0;
    // The parsed values onto the element.
    virtual void Apply() = 0;
    // The value as the list shows it (inherited ones behind their source), added when missing.
    void ShowValue(CPCombo& combo, const CString& source, const CString& value);
    bool HasControl(int id);
    CString Font() { return ParseTextSetting(m_font.GetText()); }
    int Size() { return ParseNumberSetting(m_size.GetText()); }
    int Bold() { return ParseNumberSetting(m_bold.GetText()); }
    int Italic() { return ParseNumberSetting(m_italic.GetText()); }
    CString Alignment() { return ParseTextSetting(m_alignment.GetText()); }
};

// 810 for the row of the record (row -1: the table's column-heading row).
class CEgenskaperRadDlg : public CArStyleDialog
{
public:
    CEgenskaperRadDlg(CArResolvedStyle& style, CWnd* parent = nullptr);
    int GetHelpId() override { return IDD_AR_STYLE_ROW; }

    CPCombo m_lineSpacing;
    CPCheckButton m_newSum;
    CPCheckButton m_notInSum;
    CPCheckButton m_printAlways;

protected:
    void FillOwnControls() override;
    void Apply() override;
};

// 811 for a table cell, a column heading (row -1) or a heading, 813 for a body text; the
// element is the one the record names.
class CEgenskaperCellDlg : public CArStyleDialog
{
public:
    CEgenskaperCellDlg(UINT templateId, CArResolvedStyle& style, bool readOnly, CWnd* parent = nullptr);
    int GetHelpId() override;

    CPCheckButton m_underline;
    CPCombo m_cellType;
    CPCheckButton m_rounding;
    CPCheckButton m_reconcile;
    CPCheckButton m_reconcilePrevious;

protected:
    void FillOwnControls() override;
    void Apply() override;

private:
    bool IsTableCell() const { return m_style.table && m_style.rowIndex >= 0; }
    bool IsColumnHeading() const { return m_style.table && m_style.rowIndex == -1; }
};

// 812 over one set of the global style; OK writes every value back.
class CEgenskaperGlobalDlg : public CPDialog2
{
public:
    explicit CEgenskaperGlobalDlg(CArStyleSettings& settings, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;
    int GetHelpId() override { return IDD_AR_STYLE_GLOBAL; }

    CArStyleSettings& m_settings;
    CPCombo m_headingFont;
    CPCombo m_bodyFont;
    CPCombo m_tableFont;
    std::array<CPEdit, 5> m_sizes;
    std::array<CPCheckButton, 8> m_bolds;
    std::array<CPCheckButton, 8> m_italics;
    CPCombo m_bodySpacing;
    CPCombo m_tableSpacing;
};

// 815 for one statement-template row, with the values the row's print format gives it.
class CEgenskapBrRrRad : public CPDialog2
{
public:
    CEgenskapBrRrRad(CBrRrMallNodeInfo& row, const RowPrintFormat& format, bool balanceSheet, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;
    int GetHelpId() override { return IDD_BRRR_ROW_STYLE; }

    CBrRrMallNodeInfo& m_row;
    const RowPrintFormat& m_format;
    bool m_balanceSheet;
    CPEdit m_font;
    CPCombo m_size;
    CPCombo m_bold;
    CPCombo m_italic;
    CPCombo m_rowHeight;
    CPCheckButton m_printAlways;
    CPCheckButton m_boldSum;
    CPCheckButton m_hideZero;
    CPCheckButton m_headingRow;
};

// The statement-template row's dialog: its print format from the closing's template of its
// statement, then 815; true after OK.
bool EditRowPrintProperties(CBrRrMallNodeInfo& row, bool balanceSheet, CWnd* parent);
// The global style dialog over the set in use; refused (false, nothing shown) in a K2 annual
// closing, whose set is fixed.
bool EditGlobalReportStyle(CWnd* parent);

// Registers the global style dialog with the program settings and 815 with the statement
// template's row dialog.
void RegisterAnnualReportStyleDialogs();
