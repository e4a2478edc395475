// The text-style dialogs under the test display: what each list shows of inherited and own
// values and what OK makes of them (a row, a cell, a column heading, a heading, a text, the
// global style and a statement-template row), the size check, the read-only form of a K2
// annual closing, the editor's commands that open them and the program settings' button.

#include "ArDialogTestSupport.h"
#include "ArEditorPageSupport.h"
#include "ArEditorTestSupport.h"

#include "app/StartupRegistry.h"
#include "app/ToolDialogServices.h"
#include "mainwindow/AppSetup.h"
#include "platform/gui/DialogTemplate.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/GridKit.h"
#include "print/PrintContext.h"
#include "print/PrinterSystem.h"
#include "report/RepTabell.h"
#include "report/ReportStyle.h"
#include "reporteditor/AltGridEdit.h"
#include "reporteditor/ArDlg.h"
#include "reporteditor/ArEgenskaper.h"
#include "statements/BrRrMall.h"
#include "pages/statements/BrRrSkapaRad.h"
#include "system/MessageBox.h"
#include "ui/controls/PRichEditCtrl.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// ---- The list texts ---------------------------------------------------------------------------

TEST(ArEgenskaperRulesTest, ListTextsTurnIntoOwnOrInheritedValues)
{
    struct NumberCase
    {
        // The text as it stands in the list, with what an inherited entry carries in brackets;
        // value is what the row or cell then stores, where -1 means inherited.
        const char* text;
        int value;
    };
    // The word in front decides, in any case: "Standard (10)" and "Rad (12)" give -1 and not the
    // number in brackets. Otherwise "Ja" and "Nej" are 1 and 0, a leading number counts even with
    // text after it ("14 pt" gives 14), and a text without a number gives 0.
    const NumberCase numbers[] = {
        {"Standard (10)", -1}, {"Rad (12)", -1}, {"standard", -1}, {"Ja", 1}, {"nEJ", 0}, {"12", 12},
        {"14 pt", 14},         {"", 0},          {"abc", 0},       {"0", 0},  {"-3", -3},
    };
    for (const NumberCase& c : numbers)
        EXPECT_EQ(ParseNumberSetting(c.text), c.value) << c.text;

    struct TextCase
    {
        const char* text;
        const char* value;
    };
    // An empty result means inherited, so both the bracketed entries and "enligt kolumntyp" in any
    // case give "". Every other text comes back unchanged, as a font name or placement of its own.
    const TextCase texts[] = {
        {"Standard (Arial)", ""}, {"Rad (Höger)", ""}, {"enligt KOLUMNTYP", ""},
        {"Standard (Enligt kolumntyp)", ""}, {"Höger", "Höger"}, {"Times new Roman", "Times new Roman"},
    };
    for (const TextCase& c : texts)
        EXPECT_EQ(ParseTextSetting(c.text), c.value) << c.text;

    // -1 is below zero and yet no missing size, because it stands for the inherited one. Zero and
    // the other negative numbers are what an empty or mistyped size field turns into.
    for (int size : {0, -2, -30})
        EXPECT_TRUE(IsFontSizeMissing(size)) << size;
    for (int size : {-1, 1, 12})
        EXPECT_FALSE(IsFontSizeMissing(size)) << size;
}

TEST(ArEgenskaperRulesTest, CellTypeEntriesMapToTheirCodesBothWays)
{
    // The index is the position in the cell dialog's type list and the value the stored code.
    // Entry 0 is the column's own type and has -1, so choosing it removes a cell's override.
    const int codes[] = {-1, 63040, 63041, 63079, 63080, 63081, 63043, 63099, 63101};
    for (int entry = 0; entry < 9; ++entry) {
        EXPECT_EQ(CellTypeCodeOfEntry(entry), codes[entry]) << entry;
        EXPECT_EQ(CellTypeEntryOfCode(codes[entry]), entry) << entry;
    }
    // Codes the list has no entry for, and entries outside it.
    for (int code : {63044, 63042, 12345})
        EXPECT_EQ(CellTypeEntryOfCode(code), 0) << code;
    // Positions just outside the nine entries, such as the -1 of a list without a selection, give
    // the inherited code instead of reading past the table.
    EXPECT_EQ(CellTypeCodeOfEntry(-1), -1);
    EXPECT_EQ(CellTypeCodeOfEntry(9), -1);
}

// ---- The dialogs on their own -------------------------------------------------------------------

bool IsFocusIn(CWnd& dialog, int id)
{
    CWnd* item = dialog.GetDlgItem(id);
    CWnd* focus = CWnd::GetFocus();
    for (CWnd* w = focus; w && item; w = w->GetParent())
        if (w->m_hWnd == item->m_hWnd)
            return true;
    return false;
}

CString Shown(CPCombo& combo)
{
    return combo.GetText();
}

// Keeps the list's order and its duplicates, so a test can look at the first entry or count how
// often one occurs.
std::vector<CString> Entries(CPCombo& combo)
{
    std::vector<CString> entries;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString entry;
        combo.GetLBText(i, entry);
        entries.push_back(entry);
    }
    return entries;
}

// A control the dialog does not have counts as disabled, so a check for false holds for it too.
bool Enabled(CDialogDriver& driver, int id)
{
    CWnd* item = driver.Item(id);
    return item && item->IsWindowEnabled();
}

bool Visible(CDialogDriver& driver, int id)
{
    CWnd* item = driver.Item(id);
    return item && item->IsWindowVisible();
}

// Gives each test a small table with a text column, an amount column and three rows, of which the
// last is a sum row. A test resolves a style for a row, cell or heading, hands it to a dialog and
// reads back from the table what OK stored, since the resolved style leads back to the object it
// was made for.
class ArEgenskaperTest : public ArDialogTest
{
protected:
    void SetUp() override
    {
        ArDialogTest::SetUp();
        // The style sets are shared by the whole program, so they are put back before the test and
        // again in TearDown; otherwise a size or bold set by one test would show up as "Standard
        // (...)" in the next.
        ResetReportStyleSets();
        // The normal set as the INI file leaves it: every face named.
        CArStyleSettings& normal = GetReportStyleSet(false);
        normal.headingFont = normal.bodyFont = normal.tableFont = "Arial";
        m_table = std::make_unique<CRepTabell>(1);
        m_table->InsertColumn(-1, "Post", 63040, 60, "");
        m_table->InsertColumn(-1, "Belopp", 63043, 40, "Aktuellt");
        for (int row = 0; row < 3; ++row)
            m_table->AppendRow();
        // SetCellText and GetCell take the column first and then the row: (1, 2) is the amount
        // column in the third row. CellStyle below takes them the other way round.
        m_table->SetCellText(0, 0, "Kassa");
        m_table->SetCellText(0, 2, "Summa");
        // This text is what makes row 2 a sum row; RowStyleKind then gives it another kind than
        // the rows above.
        m_table->SetCellText(1, 2, "#SUM#");
    }
    void TearDown() override
    {
        m_table.reset();
        ResetReportStyleSets();
        ArDialogTest::TearDown();
    }
    // Runs the dialog with the script; whether the script ran, and the result.
    template <class Dialog>
    INT_PTR Run(Dialog& dialog, std::function<void(Dialog&, CDialogDriver&)> script)
    {
        bool ran = false;
        QueueModalScript([&](CDialog& d) {
            ran = true;
            CDialogDriver driver(d);
            script(static_cast<Dialog&>(d), driver);
        });
        const INT_PTR result = dialog.DoModal();
        // Without this a dialog that never opened would pass unnoticed, as the checks inside the
        // script would not have run at all.
        EXPECT_TRUE(ran);
        return result;
    }
    // Resolves with column -2, which stands for the row as a whole. The kind comes from the row's
    // content, so row 2 starts from the sum row's values and row 0 from the ordinary table's.
    CArResolvedStyle RowStyle(int row)
    {
        CArResolvedStyle style(1);
        GetReportStyle().ResolveTableCell(style, m_table.get(), row, -2, RowStyleKind(*m_table, row), false);
        return style;
    }
    // A negative row means the heading of the column. There is no table row to take the kind from
    // then, so the heading kind is given directly.
    CArResolvedStyle CellStyle(int row, int column)
    {
        CArResolvedStyle style(1);
        const int kind = row < 0 ? STYLE_TABLE_HEADING_ROW : RowStyleKind(*m_table, row);
        GetReportStyle().ResolveTableCell(style, m_table.get(), row, column, kind, false);
        return style;
    }
    // The picture lands in the test program's folder under a fixed name and replaces that of an
    // earlier run; a failed save fails the test.
    static void Shoot(CDialogDriver& driver, const char* name)
    {
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/" + name));
    }

    std::unique_ptr<CRepTabell> m_table;
    // Takes the place of real message boxes, which would otherwise wait for a user, and remembers
    // their texts.
    CScriptedMessageBoxes m_boxes;
};

TEST_F(ArEgenskaperTest, ARowLeftUnchangedKeepsInheritingAndItsOwnValuesShowBare)
{
    // Has to be set before the style is resolved, as the dialog shows what the style holds and not
    // what the row gets later.
    m_table->GetRow(0)->m_italic = 1;
    CArResolvedStyle style = RowStyle(0);
    CEgenskaperRadDlg dialog(style);
    const INT_PTR result = Run<CEgenskaperRadDlg>(dialog, [&](CEgenskaperRadDlg& d, CDialogDriver& driver) {
        CString title;
        d.GetWindowText(title);
        EXPECT_EQ(title, "Egenskaper rad");
        EXPECT_EQ(Shown(d.m_size), "Standard (10)");
        EXPECT_EQ(Shown(d.m_font), "Standard (Arial)");
        EXPECT_EQ(Shown(d.m_bold), "Standard (Nej)");
        // The row's own value carries the row dialog's own label, so it shows without it.
        EXPECT_EQ(Shown(d.m_italic), "Ja");
        // The placement by column type is no value of its own to inherit.
        EXPECT_EQ(Shown(d.m_alignment), "Enligt kolumntyp");
        EXPECT_EQ(Shown(d.m_lineSpacing), "Standard (100)");
        // The inherited entry must be put in the list only once, even though it is also the
        // selected text.
        const std::vector<CString> sizes = Entries(d.m_size);
        EXPECT_EQ(std::count(sizes.begin(), sizes.end(), CString("Standard (10)")), 1);
        EXPECT_EQ(driver.Text(IDC_STYLE_NEW_SUM), "Påbörja &ny summering");
        Shoot(driver, "ar-egenskaper-rad.png");
        driver.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    const CRepTabellRad* row = m_table->GetRow(0);
    // OK reads the lists back through the same rules as above: "Standard (10)" gives -1 and not
    // 10, so the row still follows a later change of the global size. Only italic, shown as a bare
    // "Ja", is a value of the row's own.
    EXPECT_EQ(row->m_fontSize, -1);
    EXPECT_EQ(row->m_fontName, "");
    EXPECT_EQ(row->m_bold, -1);
    EXPECT_EQ(row->m_italic, 1);
    EXPECT_EQ(row->m_textPlacement, "");
    EXPECT_EQ(row->m_lineSpacing, -1);
}

// The stored "HÖGER" must be found in the list without regard to case, also for the letter Ö.
TEST_F(ArEgenskaperTest, AnOwnPlacementInAnyCaseShowsAsTheListsEntry)
{
    m_table->GetCell(0, 0)->m_textPlacement = "HÖGER";
    CArResolvedStyle style = CellStyle(0, 0);
    CEgenskaperCellDlg dialog(IDD_AR_STYLE_CELL, style, false);
    Run<CEgenskaperCellDlg>(dialog, [&](CEgenskaperCellDlg& d, CDialogDriver& driver) {
        EXPECT_EQ(Shown(d.m_alignment), "Höger");
        const std::vector<CString> entries = Entries(d.m_alignment);
        // A comparison that failed would have added the stored text as an entry of its own beside
        // the list's.
        EXPECT_EQ(std::count(entries.begin(), entries.end(), CString("Höger")), 1);
        driver.Click(IDOK);
    });
    // OK stores the list's spelling, so the value changes from "HÖGER" to "Höger" although nothing
    // was chosen.
    EXPECT_EQ(m_table->GetCell(0, 0)->m_textPlacement, "Höger");
}

TEST_F(ArEgenskaperTest, ASumRowStartsFromTheSumKindAndItsChoicesBecomeTheRowsOwn)
{
    // The two kinds are given opposite values on purpose: "Standard (Ja)" below can then come only
    // from the sum row's setting and not from the table's.
    GetReportStyleSet(false).sumRowBold = 1;
    GetReportStyleSet(false).tableBold = 0;
    CArResolvedStyle style = RowStyle(2);
    CEgenskaperRadDlg dialog(style);
    Run<CEgenskaperRadDlg>(dialog, [&](CEgenskaperRadDlg& d, CDialogDriver& driver) {
        EXPECT_EQ(Shown(d.m_bold), "Standard (Ja)");
        d.m_size.SelectText("12");
        d.m_alignment.SelectText("Höger");
        // A chosen "Nej" is stored as 0 and overrides the inherited 1, which is not the same as
        // leaving the inherited entry with -1.
        d.m_bold.SelectText("Nej");
        driver.Click(IDC_STYLE_NOT_IN_SUM);
        driver.Click(IDOK);
    });
    const CRepTabellRad* row = m_table->GetRow(2);
    EXPECT_EQ(row->m_fontSize, 12);
    EXPECT_EQ(row->m_bold, 0);
    EXPECT_EQ(row->m_textPlacement, "Höger");
    EXPECT_EQ(row->m_excludedFromSum, 1);
    // Check boxes nobody touched leave -1 and not 0, so the row does not get an explicit "no" just
    // because OK was pressed.
    EXPECT_EQ(row->m_newSumBlock, -1);
    EXPECT_EQ(row->m_subHeading, -1);
}

TEST_F(ArEgenskaperTest, AMissingSizeRefusesOkWithTheFocusInTheSizeList)
{
    // "0" and the empty text both read as 0 and "-5" as -5; all three count as a missing size.
    for (const char* typed : {"0", "", "-5"}) {
        SCOPED_TRACE(typed);
        CArResolvedStyle style = RowStyle(0);
        CEgenskaperRadDlg dialog(style);
        // The scripted boxes are kept through the whole loop, so each round counts from where the
        // last one ended.
        const size_t before = m_boxes.Shown().size();
        Run<CEgenskaperRadDlg>(dialog, [&](CEgenskaperRadDlg& d, CDialogDriver& driver) {
            d.m_size.SelectText(typed);
            driver.Click(IDOK);
            // The refusal must show one box and leave the dialog open, with the focus where the
            // size can be typed in again.
            ASSERT_EQ(m_boxes.Shown().size(), before + 1);
            EXPECT_EQ(m_boxes.LastText(), "Storlek på font saknas.");
            EXPECT_TRUE(d.IsWindowVisible());
            EXPECT_TRUE(IsFocusIn(d, IDC_STYLE_SIZE));
            // The inherited entry passes.
            d.m_size.SelectText("Standard (10)");
            driver.Click(IDOK);
        });
        EXPECT_EQ(m_boxes.Shown().size(), before + 1);
        EXPECT_EQ(m_table->GetRow(0)->m_fontSize, -1);
    }
}

TEST_F(ArEgenskaperTest, ACellShowsItsTypeAndTheColumnsEntryRemovesIt)
{
    struct Case
    {
        // The code set on the cell, whose column has type 63043, and the list position expected
        // for it.
        int ownType;
        int shownEntry;
    };
    // NotRef is the last entry; a sum of amounts has no entry and shows the column's.
    for (const Case& c : {Case{63101, 8}, Case{63044, 0}, Case{63041, 2}}) {
        SCOPED_TRACE(c.ownType);
        // Column 1, row 0, the same cell as CellStyle(0, 1) below. Each round overwrites what the
        // last one stored.
        m_table->GetCell(1, 0)->m_typeOverride = c.ownType;
        CArResolvedStyle style = CellStyle(0, 1);
        CEgenskaperCellDlg dialog(IDD_AR_STYLE_CELL, style, false);
        Run<CEgenskaperCellDlg>(dialog, [&](CEgenskaperCellDlg& d, CDialogDriver& driver) {
            EXPECT_EQ(d.m_cellType.GetCurSel(), c.shownEntry);
            if (c.ownType == 63101) {
                CString entry;
                d.m_cellType.GetLBText(d.m_cellType.GetCurSel(), entry);
                EXPECT_EQ(entry, "NotRef");
                Shoot(driver, "ar-egenskaper-cell.png");
            }
            // Entry 0 stands for code -1, so OK takes the cell's own type away and the column's
            // applies again. For 63044 the entry is already selected, and the override is still
            // removed.
            driver.Choose(IDC_STYLE_CELL_TYPE, 0);
            driver.Click(IDOK);
        });
        EXPECT_EQ(m_table->GetCell(1, 0)->m_typeOverride, -1);
    }
}

TEST_F(ArEgenskaperTest, ACellsFlagsAndFontBecomeItsOwnAndRowValuesShowAsTheRows)
{
    // Set on the row, not on the cell. The cell inherits it, and the label in front says from
    // where: "Rad (9)" instead of "Standard (10)".
    m_table->GetRow(0)->m_fontSize = 9;
    CArResolvedStyle style = CellStyle(0, 1);
    CEgenskaperCellDlg dialog(IDD_AR_STYLE_CELL, style, false);
    Run<CEgenskaperCellDlg>(dialog, [&](CEgenskaperCellDlg& d, CDialogDriver& driver) {
        CString title;
        d.GetWindowText(title);
        EXPECT_EQ(title, "Egenskaper cell");
        EXPECT_EQ(Shown(d.m_size), "Rad (9)");
        EXPECT_TRUE(Enabled(driver, IDC_STYLE_RECONCILE));
        driver.Click(IDC_STYLE_RECONCILE);
        driver.Click(IDC_STYLE_ROUNDING);
        driver.Click(IDC_STYLE_UNDERLINE);
        d.m_italic.SelectText("Ja");
        driver.Click(IDOK);
    });
    const CRepTabellCell* cell = m_table->GetCell(1, 0);
    // "Rad (9)" reads as -1, so the 9 stays the row's and is not copied into the cell.
    EXPECT_EQ(cell->m_fontSize, -1);
    EXPECT_EQ(cell->m_italic, 1);
    EXPECT_EQ(cell->m_bold, -1);
    EXPECT_EQ(cell->m_underline, 1);
    EXPECT_EQ(cell->m_reconcileWithNote, 1);
    // This box was not clicked and stays inherited, while its neighbours, clicked once, went from
    // -1 to 1.
    EXPECT_EQ(cell->m_reconcilePreviousWithNote, -1);
    EXPECT_EQ(cell->m_roundingDifference, 1);
    // The cell dialog writes to the cell alone; the row it inherits from must not change.
    EXPECT_EQ(m_table->GetRow(0)->m_fontSize, 9);
}

TEST_F(ArEgenskaperTest, AColumnHeadingChangesOnlyItsFontAttributesAndAlignment)
{
    CRepTabellKol* column = m_table->GetColumn(1);
    // Set beforehand to show that OK leaves alone what a column heading cannot edit: the box is
    // disabled, and its state must not be written over this value.
    column->m_roundingDifference = 1;
    CArResolvedStyle style = CellStyle(-1, 1);
    CEgenskaperCellDlg dialog(IDD_AR_STYLE_CELL, style, false);
    Run<CEgenskaperCellDlg>(dialog, [&](CEgenskaperCellDlg& d, CDialogDriver& driver) {
        // A heading has no cell type, so nothing is selected in the list. OK must not turn that
        // into a type for the column, which is why m_type is checked further down.
        EXPECT_EQ(d.m_cellType.GetCurSel(), -1);
        for (int id : {IDC_STYLE_ROUNDING, IDC_STYLE_RECONCILE, IDC_STYLE_RECONCILE_PREVIOUS})
            EXPECT_FALSE(Enabled(driver, id)) << id;
        // The heading row's own kind: italic, not bold, by the normal set.
        EXPECT_EQ(Shown(d.m_italic), "Standard (Ja)");
        d.m_bold.SelectText("Ja");
        d.m_alignment.SelectText("Centrerad");
        driver.Click(IDOK);
    });
    EXPECT_EQ(column->m_bold, 1);
    EXPECT_EQ(column->m_italic, -1);
    EXPECT_EQ(column->m_textPlacement, "Centrerad");
    EXPECT_EQ(column->m_roundingDifference, 1);
    EXPECT_EQ(column->m_type, 63043);
    // The heading's font attributes are stored on the column object, but they belong to the
    // heading only: the cells below still have -1 and do not turn bold.
    for (int row = 0; row < m_table->GetRowCount(); ++row)
        EXPECT_EQ(m_table->GetCell(1, row)->m_bold, -1) << row;
}

TEST_F(ArEgenskaperTest, TheReadOnlyFormDisablesTheStyleControls)
{
    // The last argument of the dialog below asks for the read-only form; the style is resolved as
    // for any other cell.
    CArResolvedStyle style = CellStyle(0, 1);
    CEgenskaperCellDlg dialog(IDD_AR_STYLE_CELL, style, true);
    Run<CEgenskaperCellDlg>(dialog, [&](CEgenskaperCellDlg&, CDialogDriver& driver) {
        for (int id : {IDC_STYLE_FONT, IDC_STYLE_SIZE, IDC_STYLE_BOLD, IDC_STYLE_ITALIC, IDC_STYLE_UNDERLINE,
                       IDC_STYLE_ALIGNMENT, IDC_STYLE_ROUNDING, IDC_STYLE_CELL_TYPE})
            EXPECT_FALSE(Enabled(driver, id)) << id;
        // Reconciling against the note is no matter of style and can be changed in the read-only
        // form too.
        EXPECT_TRUE(Enabled(driver, IDC_STYLE_RECONCILE));
        driver.Click(IDCANCEL);
    });
}

TEST_F(ArEgenskaperTest, ATextTakesFontSizeAndUnderlineAndKeepsItsPlacement)
{
    CRepText text;
    // The text's placement is set in advance, since the test wants to see that OK does not clear a
    // value the user left alone.
    text.m_textPlacement = "Höger";
    CArResolvedStyle style(1);
    GetReportStyle().ResolveText(style, &text);
    CEgenskaperCellDlg dialog(IDD_AR_STYLE_TEXT, style, false);
    // The class is the same as for cells, but the help id follows the template given to the
    // constructor and is known before the dialog opens.
    EXPECT_EQ(dialog.GetHelpId(), 813);
    Run<CEgenskaperCellDlg>(dialog, [&](CEgenskaperCellDlg& d, CDialogDriver& driver) {
        CString title;
        d.GetWindowText(title);
        EXPECT_EQ(title, "Egenskaper text");
        EXPECT_EQ(driver.Text(IDC_STYLE_UNDERLINE), "&Understruken");
        EXPECT_EQ(Shown(d.m_size), "Standard (10)");
        Shoot(driver, "ar-egenskaper-text.png");
        d.m_size.SelectText("11");
        driver.Click(IDC_STYLE_UNDERLINE);
        driver.Click(IDOK);
    });
    EXPECT_EQ(text.m_fontSize, 11);
    EXPECT_EQ(text.m_underline, 1);
    EXPECT_EQ(text.m_bold, -1);
    EXPECT_EQ(text.m_fontName, "");
    EXPECT_EQ(text.m_textPlacement, "Höger");
}

TEST_F(ArEgenskaperTest, TheGlobalDialogWritesEveryValueBack)
{
    // A copy of the normal set. The dialog writes into the object it was given, so the results are
    // read from this copy and not from the program's settings.
    CArStyleSettings settings = GetReportStyleSet(false);
    CEgenskaperGlobalDlg dialog(settings);
    Run<CEgenskaperGlobalDlg>(dialog, [&](CEgenskaperGlobalDlg& d, CDialogDriver& driver) {
        CString title;
        d.GetWindowText(title);
        EXPECT_EQ(title, "Generella inställningar årsredovisning");
        EXPECT_EQ(driver.Text(IDC_GLOBAL_HEADING1_SIZE), "13");
        EXPECT_EQ(driver.Text(IDC_GLOBAL_TABLE_SIZE), "10");
        EXPECT_EQ(Shown(d.m_tableSpacing), "100");
        EXPECT_EQ(Shown(d.m_headingFont), "Arial");
        EXPECT_TRUE(d.m_bolds[0].IsChecked());
        EXPECT_TRUE(d.m_italics[2].IsChecked());
        EXPECT_TRUE(d.m_italics[5].IsChecked());
        EXPECT_FALSE(Visible(driver, IDC_GLOBAL_BODY_SPACING));
        // Three size fields with ids in a row that the template has but the dialog hides.
        for (int id = IDC_GLOBAL_FIRST_UNUSED_SIZE; id < IDC_GLOBAL_FIRST_UNUSED_SIZE + 3; ++id)
            EXPECT_FALSE(Visible(driver, id)) << id;
        Shoot(driver, "ar-egenskaper-global.png");
        driver.SetText(IDC_GLOBAL_HEADING1_SIZE, "15");
        driver.SetText(IDC_GLOBAL_BODY_SIZE, "9");
        driver.Click(IDC_GLOBAL_FIRST_BOLD + 7);   // the total row's bold off
        driver.Click(IDC_GLOBAL_FIRST_ITALIC + 4); // the table's italic on
        d.m_tableSpacing.SelectText("120");
        driver.Click(IDOK);
    });
    EXPECT_EQ(settings.heading1Size, 15);
    EXPECT_EQ(settings.bodySize, 9);
    // The second heading's size was not touched. The dialog writes every field back, so an
    // unchanged one must come out with the value it went in with.
    EXPECT_EQ(settings.heading2Size, 12);
    EXPECT_EQ(settings.sumRowBold, 0);
    EXPECT_EQ(settings.tableItalic, 1);
    EXPECT_EQ(settings.headingRowItalic, 1);
    EXPECT_EQ(settings.tableLineSpacing, 120);
    EXPECT_EQ(settings.bodyLineSpacing, 100);
    EXPECT_EQ(settings.headingFont, "Arial");
}

// ---- The statement-template row ----------------------------------------------------------------

class ArEgenskapBrRrTest : public ArEgenskaperTest
{
protected:
    void SetUp() override
    {
        ArEgenskaperTest::SetUp();
        RegisterAnnualReportStyleDialogs();
    }
    void RestoreServices() override
    {
        // Both registrations are global and would stay for tests that count on having none, so
        // they are removed here.
        SetRowPrintPropertiesFunction(nullptr);
        GetStartupRegistry().RemoveService<CReportStyleSettingsService>();
    }
};

TEST_F(ArEgenskapBrRrTest, AnIncomeStatementRowShowsItsTitleAndKeepsAnInheritedSizeUnset)
{
    // An account row prints in the table size.
    GetReportStyleSet(false).tableSize = 12;
    CBrRrMallNodeInfo row(2, "Nettoomsättning", BRRR_ACCOUNT, 10);
    // The row's own bold, to be shown as a bare "Ja" beside the inherited size and row height.
    row.m_FontBold = 1;
    row.m_HideZeroBalance = true;
    // Asserted because the function is called further down; without the registration there would
    // be nothing to call.
    ASSERT_TRUE(GetRowPrintPropertiesFunction());
    bool ran = false;
    // Queued by hand and not through Run, since the registered function creates the dialog itself
    // and the test has no object to pass on.
    QueueModalScript([&](CDialog& d) {
        ran = true;
        CDialogDriver driver(d);
        auto& dialog = static_cast<CEgenskapBrRrRad&>(d);
        CString title;
        d.GetWindowText(title);
        EXPECT_EQ(title, "Egenskaper rad i resultaträkningen");
        EXPECT_EQ(Shown(dialog.m_size), "Standard (12)");
        EXPECT_EQ(Shown(dialog.m_bold), "Ja");
        EXPECT_EQ(Shown(dialog.m_rowHeight), "Standard (100)");
        EXPECT_TRUE(dialog.m_hideZero.IsChecked());
        // The two blanks at the end belong to the control's text and have to be in the comparison.
        EXPECT_EQ(driver.Text(IDC_STYLE_BOLD_SUM), "Skriv &belopp fet  ");
        EXPECT_EQ(Entries(dialog.m_rowHeight).front(), "30");
        Shoot(driver, "br-rad-egenskaper.png");
        dialog.m_italic.SelectText("Ja");
        driver.Click(IDC_STYLE_HEADING_ROW);
        driver.Click(IDOK);
    });
    // The second argument tells the statements apart: false gives the income statement's title,
    // true the balance sheet's. The function returns whether the dialog ended with OK.
    EXPECT_TRUE(GetRowPrintPropertiesFunction()(row, false, nullptr));
    EXPECT_TRUE(ran);
    // With a table size of 12 the list showed "Standard (12)", and OK stores -1 for it. The 12
    // must not be copied to the row, or the row would stop following the table size.
    EXPECT_EQ(row.m_FontSize, -1);
    EXPECT_EQ(row.m_FontBold, 1);
    EXPECT_EQ(row.m_FontItalic, 1);
    EXPECT_EQ(row.m_RowHeight, -1);
    EXPECT_TRUE(row.m_HeadingRow);
    EXPECT_TRUE(row.m_HideZeroBalance);
    EXPECT_FALSE(row.m_BoldSum);
}

TEST_F(ArEgenskapBrRrTest, InAK2AnnualClosingOnlyTheFontIsOpenAndABalanceSheetRowHasTheFirstTitle)
{
    // The closing has to be set before the dialog opens, as the controls are locked from what it
    // says then.
    SetClosing(FRAMEWORK_K2, CLOSINGKIND_ANNUAL_ACCOUNTS, PERIODTYPE_ANNUAL);
    CBrRrMallNodeInfo row(2, "Kassa och bank", BRRR_ACCOUNT, 11);
    bool ran = false;
    QueueModalScript([&](CDialog& d) {
        ran = true;
        CDialogDriver driver(d);
        CString title;
        d.GetWindowText(title);
        EXPECT_EQ(title, "Egenskaper rad i balansräkningen");
        EXPECT_TRUE(Enabled(driver, IDC_STYLE_FONT));
        for (int id : {IDC_STYLE_SIZE, IDC_STYLE_BOLD, IDC_STYLE_ITALIC, IDC_STYLE_ROW_HEIGHT, IDC_STYLE_PRINT_ALWAYS,
                       IDC_STYLE_BOLD_SUM, IDC_STYLE_HIDE_ZERO, IDC_STYLE_HEADING_ROW})
            EXPECT_FALSE(Enabled(driver, id)) << id;
        driver.Click(IDCANCEL);
    });
    // Cancel gives false, so the caller can tell that the row is unchanged.
    EXPECT_FALSE(GetRowPrintPropertiesFunction()(row, true, nullptr));
    EXPECT_TRUE(ran);
}

// ---- The program settings' button --------------------------------------------------------------

TEST_F(ArEgenskapBrRrTest, TheProgramSettingsOpenTheGlobalStyleExceptInAK2AnnualClosing)
{
    {
        CAppSetup setup;
        // Created without a modal loop of its own, so the driver can press the button and the
        // style dialog it opens is the modal one.
        ASSERT_TRUE(setup.Create(kAppSetupTemplate, nullptr));
        CDialogDriver driver(setup);
        ASSERT_TRUE(Enabled(driver, 1784));
        bool ran = false;
        // Queued before the click, since the click does not return until the style dialog has
        // closed.
        QueueModalScript([&](CDialog& d) {
            ran = true;
            CString title;
            d.GetWindowText(title);
            EXPECT_EQ(title, "Generella inställningar årsredovisning");
            CDialogDriver inner(d);
            inner.SetText(IDC_GLOBAL_HEADING2_SIZE, "14");
            inner.Click(IDOK);
        });
        driver.Click(1784);
        EXPECT_TRUE(ran);
        // Unlike the test above, which works on a copy, this way in changes the program's normal
        // set itself.
        EXPECT_EQ(GetReportStyleSet(false).heading2Size, 14);
        setup.DestroyWindow();
    }
    // From here the closing is a K2 annual one. A new settings dialog is created after the change,
    // so its button reflects the new closing.
    SetClosing(FRAMEWORK_K2, CLOSINGKIND_ANNUAL_ACCOUNTS, PERIODTYPE_ANNUAL);
    CAppSetup setup;
    ASSERT_TRUE(setup.Create(kAppSetupTemplate, nullptr));
    CDialogDriver driver(setup);
    EXPECT_FALSE(Enabled(driver, 1784));
    // The function refuses on its own and does not rely on the disabled button. No script is
    // queued, so it has to return without opening a dialog.
    EXPECT_FALSE(EditGlobalReportStyle(nullptr));
    setup.DestroyWindow();
}

// ---- The editor's commands ---------------------------------------------------------------------

bool IgnorePage(int)
{
    return true;
}

// Runs the style commands in a real editor dialog with a heading, a text and a table. The order in
// a test is fixed: settings first, then BuildReport, then Open, and after that a focus and a
// command.
class ArEditorStyleTest : public ArEditorTest
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run"; }
    void SetUp() override
    {
        ArEditorTest::SetUp();
        // Comes after the base class, whose report the harness is given; TearDown goes the
        // opposite way.
        m_page.SetUp(report);
        ResetReportStyleSets();
        ClearModalScripts();
    }
    void TearDown() override
    {
        m_page.TearDown();
        // Counts dialogs that opened without a script. Such a dialog means a command opened
        // something the test did not expect, so the number has to be read before the scripts are
        // cleared.
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        ClearModalScripts();
        ResetReportStyleSets();
        ArEditorTest::TearDown();
    }
    // One document of a text and a table whose second row sums the first.
    void BuildReport()
    {
        auto heading = MakeHeading("Kassa och bank", "S3002");
        heading->SetSwedishText("Kassa och bank");
        heading->AddAlternative(MakeAlt("Standard", "tx"));
        heading->SetChosenAlternative(MakeAlt("Standard", "tx"));
        // The alternative's second item is the table; it is fetched through the heading before the
        // heading is handed over.
        auto* table = static_cast<CRepTabell*>(heading->GetChosenAlternativeIfAny()->GetItem(1));
        table->AppendRow();
        table->SetCellText(0, 1, "Summa");
        // The table's second row becomes its sum row, here too with the column as the first
        // argument.
        table->SetCellText(1, 1, "#SUM#");
        // m_heading only points at the heading from here on; the document owns it, and with it the
        // report.
        m_heading = Top(std::move(heading));
        doc->MarkAsData();
        report.SetTemplateDocument(std::make_unique<CReportDoc>("Mall"));
        // Moves doc away, so BuildReport can run once per test and later checks have to go through
        // the report or m_heading.
        report.SetDataDocument(std::move(doc));
    }
    // Needs m_heading, so BuildReport must have run.
    CArDlg& Open()
    {
        CArDlg& dialog = m_page.Open(&IgnorePage);
        m_page.Show(m_heading);
        return dialog;
    }
    // The grid's current cell at the grid row and column, the grid holding the focus.
    void FocusCell(int row, int column)
    {
        CAltGrid& grid = m_dialog->GetGrid();
        grid.SetFocus();
        grid.MoveToCellQuiet(row, column);
        PumpGuiEvents();
        m_dialog->OnControlFocus(IDC_AR_TABLE, &grid);
    }
    // Sent and not posted, so the call returns only after the dialog it opens has closed, and the
    // caller can read the result at once.
    void Command(UINT id) { m_dialog->SendMessage(WM_COMMAND, id, 0); }
    // Runs the command with a script for the dialog it opens: the dialog's title, or empty when
    // none opened (the script is then taken back).
    CString OpenedBy(UINT id, std::function<void(CDialog&, CDialogDriver&)> script = nullptr)
    {
        CString title;
        bool ran = false;
        QueueModalScript([&](CDialog& d) {
            ran = true;
            d.GetWindowText(title);
            CDialogDriver driver(d);
            if (script)
                script(d, driver);
            else
                driver.Click(IDCANCEL);
        });
        Command(id);
        // A script left in the queue would be run by the next dialog that opens, perhaps one of
        // another type than it casts to.
        if (!ran)
            ClearModalScripts();
        return title;
    }
    // Asks the dialog each time, so a check made after OK sees the table the editor holds at that
    // moment.
    CRepTabell* Table() { return m_dialog->GetTableData().GetTable(); }

    CScriptedMessageBoxes m_boxes;
    CFakeSpooler m_noPrinter{false};
    CArEditorPageHarness m_page{29887};
    // A reference to the harness's own pointer, so it follows when the dialog is opened and
    // closed. It must be declared after m_page, which it is bound to.
    std::unique_ptr<CArDlg>& m_dialog = m_page.dialog;
    CReportRub* m_heading = nullptr;
};

TEST_F(ArEditorStyleTest, ThePropertiesKeyOpensTheDialogOfWhatHasTheFocus)
{
    BuildReport();
    CArDlg& dialog = Open();
    ASSERT_NE(Table(), nullptr);
    struct Case
    {
        const char* name;
        std::function<void()> focus;
        const char* title;
        int helpId;
    };
    // The same command, 33063, is sent in every case and only the focus set before it differs. The
    // cell and the column heading share title and help id, as both use the cell dialog.
    const Case cases[] = {
        {"heading", [&] { dialog.OnControlFocus(IDC_AR_HEADING, &dialog.GetHeadingField()); }, "Egenskaper rubrik",
         822},
        {"text", [&] { dialog.OnControlFocus(IDC_AR_FIRST_TEXT, &dialog.GetFirstText()); }, "Egenskaper text", 813},
        {"cell", [&] { FocusCell(1, 1); }, "Egenskaper cell", 811},
        {"column heading", [&] { FocusCell(0, 1); }, "Egenskaper cell", 811},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.focus();
        // Starts at 0 in each round, so a dialog that never opened cannot pass with the help id of
        // the case before. The id is read inside the script because the dialog is gone when
        // OpenedBy returns.
        int helpId = 0;
        EXPECT_EQ(OpenedBy(33063,
                           [&](CDialog& d, CDialogDriver& driver) {
                               helpId = static_cast<CArStyleDialog&>(d).GetHelpId();
                               driver.Click(IDCANCEL);
                           }),
                  c.title);
        EXPECT_EQ(helpId, c.helpId);
    }
    // The row command needs a table row, not the column headings.
    FocusCell(0, 0);
    EXPECT_EQ(OpenedBy(45003), "");
    FocusCell(1, 0);
    EXPECT_EQ(OpenedBy(45003), "Egenskaper rad");
}

TEST_F(ArEditorStyleTest, TheRowDialogStartsASumRowFromTheSumKindAndTheRowKeepsWhatOkGives)
{
    GetReportStyleSet(false).sumRowBold = 1;
    GetReportStyleSet(false).tableBold = 0;
    BuildReport();
    Open();
    // Grid row 2 is table row 1, the one with "#SUM#".
    FocusCell(2, 0);
    const CString title = OpenedBy(45003, [&](CDialog& d, CDialogDriver& driver) {
        auto& rowDialog = static_cast<CEgenskaperRadDlg&>(d);
        EXPECT_EQ(Shown(rowDialog.m_bold), "Standard (Ja)");
        rowDialog.m_size.SelectText("12");
        driver.Click(IDOK);
    });
    EXPECT_EQ(title, "Egenskaper rad");
    ASSERT_NE(Table(), nullptr);
    EXPECT_EQ(Table()->GetRow(1)->m_fontSize, 12);
    // The first row is checked as well, to catch a size written to the wrong row by an offset of
    // one for the heading row.
    EXPECT_EQ(Table()->GetRow(0)->m_fontSize, -1);
    // The heading dialog's OK reaches the heading and the heading field's font.
    const CString heading = OpenedBy(45006, [&](CDialog& d, CDialogDriver& driver) {
        static_cast<CEgenskaperCellDlg&>(d).m_bold.SelectText("Nej");
        driver.Click(IDOK);
    });
    EXPECT_EQ(heading, "Egenskaper rubrik");
    EXPECT_EQ(m_heading->m_bold, 0);
    LOGFONT font{};
    CFont* shown = m_dialog->GetHeadingField().GetFont();
    ASSERT_TRUE(shown && shown->GetLogFont(&font));
    // 400 is the normal weight in a LOGFONT. The field on the screen must follow the choice at
    // once, not only the stored heading.
    EXPECT_EQ(font.lfWeight, 400);
}

TEST_F(ArEditorStyleTest, InAK2AnnualClosingWithoutAFreeAlternativeOnlyTheCellAndHeadingOpenToLook)
{
    // Set before the report is built and opened, so the editor works under the K2 rules from the
    // start.
    SetClosing(FRAMEWORK_K2, PERIODTYPE_ANNUAL);
    BuildReport();
    CArDlg& dialog = Open();
    ASSERT_NE(Table(), nullptr);
    // Shared by the cell and the heading dialog. Here the font list is locked as well, unlike the
    // template row's dialog, where K2 leaves it open.
    auto locked = [](CDialog&, CDialogDriver& driver) {
        EXPECT_FALSE(Enabled(driver, IDC_STYLE_FONT));
        EXPECT_FALSE(Enabled(driver, IDC_STYLE_SIZE));
        EXPECT_FALSE(Enabled(driver, IDC_STYLE_CELL_TYPE));
        driver.Click(IDCANCEL);
    };
    FocusCell(1, 1);
    EXPECT_EQ(OpenedBy(45004, locked), "Egenskaper cell");
    // The focus is still in a table cell, where the row command would otherwise open its dialog,
    // so the empty title comes from the K2 rule.
    EXPECT_EQ(OpenedBy(45003), "");
    EXPECT_EQ(OpenedBy(45006, locked), "Egenskaper rubrik");
    // The text is given the focus first, so that the refusal is not due to the focus being
    // elsewhere.
    dialog.OnControlFocus(IDC_AR_FIRST_TEXT, &dialog.GetFirstText());
    EXPECT_EQ(OpenedBy(45005), "");
}

} // namespace
