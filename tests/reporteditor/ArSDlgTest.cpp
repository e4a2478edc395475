// The standard-document dialog under the test display: the indented list with the report's
// documents ticked, the refusal to untick them, ticking down and up the list, the search with
// its wrap, "Skapa" marking the deep parts, and the automatic mode of a new report.

#include "ArDialogTestSupport.h"
#include "../support/app/DialogItems.h"

#include "data/BokfData.h"
#include "platform/gui/DialogTestDriver.h"
#include "report/ArSTree.h"
#include "report/RepDiff.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/StandardDocuments.h"
#include "reporteditor/ArCtrl.h"
#include "reporteditor/ArSDlg.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// The answer of the closing's report question in automatic mode.
int g_chooserCalls = 0;
bool g_chooserAnswer = true;
// Being a free function, it has no fixture to reach, so its answer and count live at namespace
// scope. The count lets a test tell a question answered with no from one that was not asked.
bool FakeChooser(CBaseBokfData&)
{
    ++g_chooserCalls;
    return g_chooserAnswer;
}

// Holds one report and the controller working on it. A test calls Open to set the closing and load
// the template, then Run to show the dialog, and afterwards reads the marked tree from ctrl, since
// the dialog object is gone by then.
class ArSDlgTest : public ArDialogTest
{
protected:
    void SetUp() override
    {
        ArDialogTest::SetUp();
        // Setting a chooser hands back the one it replaces, which RestoreServices needs later.
        previousChooser = SetReportTypeChooser(&FakeChooser);
        g_chooserCalls = 0;
        g_chooserAnswer = true;
        // The controller works on the fixture's report by pointer. The report is declared before
        // ctrl and so is destroyed after it; keep that order.
        ctrl.SetReportCtrl(&report);
    }
    // The chooser is shared by the whole test program, so leaving FakeChooser in place would let
    // it answer in tests of other fixtures.
    void RestoreServices() override
    {
        SetReportTypeChooser(previousChooser);
    }
    // Sets the closing's framework, kind, period and balance sheet before the template is read. A
    // call without the last argument puts the balance sheet back to full, whatever an earlier step
    // of the test chose.
    void Open(int framework, int reportKind, int periodType, int balanceSheet = BALANCESHEET_FULL)
    {
        GetBokfData().m_Framework = framework;
        GetBokfData().m_ClosingKind = reportKind;
        GetBokfData().SetPeriodType(periodType);
        GetBokfData().SetBalanceSheetKind(balanceSheet);
        // A failed load ends Open here, but not the test that called it, because ASSERT_EQ returns
        // from the function it stands in.
        ASSERT_EQ(report.LoadTemplate((std::string(ARDENO_FIXTURES) + "/report/nya-dokument.mal").c_str()), 1);
    }
    void OpenK3() { Open(FRAMEWORK_K3, CLOSINGKIND_ANNUAL_REPORT, PERIODTYPE_ANNUAL); }

    // Keeps the no-break space and the blanks in front of each name, so a comparison covers the
    // indentation too. IndexOf and Ticked strip them.
    static Names Entries(CCheckListBox& list)
    {
        Names names;
        for (int i = 0; i < list.GetCount(); ++i) {
            CString text;
            list.GetText(i, text);
            names.push_back(text.GetString());
        }
        return names;
    }
    // Compares the whole name after the indentation is cut, so "Maskiner" finds row 9 of the K3
    // list and not "Maskiner i drift" in row 10. Gives the first match, or -1 when no row has the
    // name.
    static int IndexOf(CCheckListBox& list, const char* name)
    {
        for (int i = 0; i < list.GetCount(); ++i) {
            CString text;
            list.GetText(i, text);
            // TrimLeft takes a set of characters, so the no-break space and the blanks after it go
            // in one call, however deep the entry lies.
            text.TrimLeft("\xA0 ");
            if (text == CString(name))
                return i;
        }
        return -1;
    }
    // Names come in list order, so tests can compare them with an ordered list. Chapters ticked
    // along with a part are included.
    static Names Ticked(CCheckListBox& list)
    {
        Names names;
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetCheck(i)) {
                CString text;
                list.GetText(i, text);
                text.TrimLeft("\xA0 ");
                names.push_back(text.GetString());
            }
        return names;
    }
    // A click into the check box of a row, as the user makes it.
    static void ClickCheck(CCheckListBox& list, int row)
    {
        // Brings the row into view first, since a click outside the visible part would miss it.
        list.SetTopIndex(row);
        PumpGuiEvents();
        const int height = list.GetItemHeight(0);
        // A list cannot put its last rows at the top, so the row's place is counted from the top
        // index it really got. With row 11, top index 8 and a height of 16, the click lands at 3 *
        // 16 + 8 = 56, the middle of the row.
        const LPARAM at = MAKELPARAM(5, static_cast<unsigned>((row - list.GetTopIndex()) * height + height / 2));
        // Press and release go to the list's own window, so its check handling and the notice to
        // the dialog run. SetCheck would change the tick without telling the dialog.
        DeliverInput(list.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
        DeliverInput(list.m_hWnd, WM_LBUTTONUP, 0, at);
        PumpGuiEvents();
    }
    // Reads the marks in the report's comparison rows, not the dialog, so it shows what the closed
    // dialog left behind for CreateMarkedStandardDocuments.
    Names Selected()
    {
        Names names;
        for (int r = 0; r < report.m_comparison.GetRowCount(); ++r)
            if (report.m_comparison.GetRowAt(r)->m_selected)
                names.push_back(report.m_comparison.GetRowAt(r)->m_templateHeading->GetName().GetString());
        return names;
    }
    // Runs the dialog with the script acting on it; the script is asked for only when the
    // dialog shows.
    INT_PTR Run(int automatic, const std::function<void(CArSDlg&, CDialogDriver&)>& script)
    {
        // Must be queued before DoModal, which does not return until the dialog is closed. The
        // lambda holds the script by reference, which is valid because the modal run ends before
        // Run does.
        if (script)
            QueueModalScript([&](CDialog& d) {
                CDialogDriver driver(d);
                // The cast to a reference throws if some other dialog comes up, so a script cannot
                // act on the wrong one.
                script(dynamic_cast<CArSDlg&>(d), driver);
            });
        CArSDlg dialog(&ctrl);
        dialog.SetMode(&ctrl, automatic);
        const INT_PTR result = dialog.DoModal();
        // Whichever way the dialog ended, it may not hold on to its structure tree.
        EXPECT_EQ(dialog.m_tree, nullptr);
        return result;
    }

    ReportTypeChooser previousChooser = nullptr;
    CScriptedMessageBoxes boxes;
    CReportCtrl report;
    CArCtrl ctrl;
};

TEST_F(ArSDlgTest, ListsTheIndentedDocumentsWithTheReportsOnesTickedAndKeepsThem)
{
    OpenK3();
    CArSTree made;
    // Makes the default documents before the dialog opens, so that it has existing ones to find
    // and protect.
    ASSERT_TRUE(CreateDefaultStandardDocuments(report, made));
    const int headings = report.GetDataDocument()->GetHeadingCount();
    // Set inside the script. Without it the test would pass its inner checks unseen if the dialog
    // did not come up.
    bool shown = false;
    EXPECT_EQ(Run(0,
                  [&](CArSDlg& d, CDialogDriver& driver) {
                      shown = true;
                      CString title;
                      d.GetWindowText(title);
                      EXPECT_EQ(title, "Skapa standarddokument");
                      // One indentation step. A part has the no-break space and six blanks, the
                      // next level twelve and the deepest listed level eighteen; chapters have
                      // neither.
                      const std::string six(6, ' ');
                      EXPECT_EQ(Entries(d.m_list),
                                (Names{"Förvaltningsberättelse", "\xA0" + six + "Verksamheten",
                                       "\xA0" + six + "Delårets händelser", "Resultaträkning",
                                       "Balansräkning i sammandrag", "Noter", "\xA0" + six + "Redovisningsprinciper",
                                       "\xA0" + six + "Byggnader och mark", "\xA0" + six + "Anläggningar",
                                       "\xA0" + six + six + "Maskiner", "\xA0" + six + six + six + "Maskiner i drift",
                                       "Underskrifter"}));
                      // The documents made above, with their chapters. The abridged balance sheet
                      // is not among them, as OpenK3 uses a full one.
                      const Names existing = {"Förvaltningsberättelse", "Verksamheten", "Resultaträkning",
                                              "Noter", "Redovisningsprinciper", "Byggnader och mark"};
                      EXPECT_EQ(Ticked(d.m_list), existing);
                      EXPECT_TRUE(driver.Item(IDC_ARSDLG_CREATE)->IsWindowEnabled());
                      // Each entry's item data is its row of the structure tree.
                      EXPECT_EQ(d.m_tree->GetName(static_cast<int>(d.m_list.GetItemData(11))),
                                CString("Underskrifter"));
                      // Each control must have a size and must not overlap another of the list; a
                      // control added to the dialog belongs here as well.
                      const int ids[] = {IDC_ARSDLG_SEARCH, IDC_ARSDLG_SEARCH_NEXT, IDC_ARSDLG_LIST,
                                         IDC_ARSDLG_CREATE, IDCANCEL, 57670};
                      for (int id : ids) {
                          const CRect r = ItemRect(d, id);
                          EXPECT_FALSE(r.IsRectEmpty()) << id;
                          for (int other : ids)
                              if (other != id) {
                                  EXPECT_FALSE(Overlap(r, ItemRect(d, other))) << id << " " << other;
                              }
                      }
                      EXPECT_EQ(driver.Text(IDC_ARSDLG_SEARCH_NEXT), "Sök &nästa");
                      EXPECT_EQ(driver.Text(IDC_ARSDLG_CREATE), "&Skapa");
                      EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/ar-standarddokument.png"));

                      // An existing document keeps its tick, with the reason said.
                      boxes.QueueButton(1);
                      ClickCheck(d.m_list, IndexOf(d.m_list, "Noter"));
                      EXPECT_EQ(boxes.LastText(), CString("Du kan inte ta bort skapade standarddokument i dialogen."));
                      EXPECT_EQ(Ticked(d.m_list), existing);
                      driver.Click(IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_TRUE(shown);
    // Mode 0 goes straight to the list; the report question belongs to automatic mode.
    EXPECT_EQ(g_chooserCalls, 0);
    EXPECT_FALSE(ctrl.GetSTree().IsMarked());
    EXPECT_EQ(report.GetDataDocument()->GetHeadingCount(), headings);
}

TEST_F(ArSDlgTest, TicksGoDownToThePartsAndUpToTheChaptersAndSkapaMarksTheDeepParts)
{
    OpenK3();
    EXPECT_EQ(Run(0,
                  [&](CArSDlg& d, CDialogDriver& driver) {
                      // "Maskiner" lies between two levels, so one click shows both directions: up
                      // to "Anläggningar" and "Noter", down to "Maskiner i drift". The other parts
                      // of "Noter" stay unticked.
                      ClickCheck(d.m_list, IndexOf(d.m_list, "Maskiner"));
                      EXPECT_EQ(Ticked(d.m_list), (Names{"Noter", "Anläggningar", "Maskiner", "Maskiner i drift"}));
                      // Unticking takes the parts, not the chapters.
                      ClickCheck(d.m_list, IndexOf(d.m_list, "Maskiner"));
                      EXPECT_EQ(Ticked(d.m_list), (Names{"Noter", "Anläggningar"}));
                      // A double click turns the selected entry.
                      const int drift = IndexOf(d.m_list, "Maskiner i drift");
                      // Setting the selection by code sends no notice, so the double click is sent
                      // below as the WM_COMMAND a list box gives its parent.
                      d.m_list.SetCurSel(drift);
                      d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ARSDLG_LIST, LBN_DBLCLK),
                                    reinterpret_cast<LPARAM>(d.m_list.m_hWnd));
                      EXPECT_EQ(Ticked(d.m_list), (Names{"Noter", "Anläggningar", "Maskiner", "Maskiner i drift"}));
                      // The report has no documents yet, so unticking above met no refusal.
                      EXPECT_TRUE(boxes.Shown().empty());
                      driver.Click(IDC_ARSDLG_CREATE);
                  }),
              IDOK);
    ASSERT_TRUE(ctrl.GetSTree().IsMarked());
    // The part below the list's depth comes with its level-4 document.
    EXPECT_EQ(Selected(), (Names{"Noter", "Anläggningar", "Maskiner", "Maskiner i drift", "Maskiner i lager"}));
    // "Skapa" has so far just marked rows; this call makes the documents from the marks.
    CreateMarkedStandardDocuments(report, false);
    CReportRub* notes = report.GetDataDocument()->FindByName("Noter");
    ASSERT_TRUE(notes);
    EXPECT_TRUE(notes->FindSubHeadingByName("Anläggningar"));
    // The count covers top-level headings: "Anläggningar" was found under "Noter", yet the number
    // is 1.
    EXPECT_EQ(report.GetDataDocument()->GetHeadingCount(), 1);
}

TEST_F(ArSDlgTest, SearchFindsInAnyLetterCaseAndSokNastaWraps)
{
    OpenK3();
    EXPECT_EQ(Run(0,
                  [&](CArSDlg& d, CDialogDriver& driver) {
                      // The word stands inside "Delårets händelser", so the search looks within
                      // names, and letter case is ignored for Ä as well.
                      driver.Type(IDC_ARSDLG_SEARCH, "HÄNDELSER");
                      EXPECT_EQ(d.m_list.GetCurSel(), IndexOf(d.m_list, "Delårets händelser"));
                      // Type adds to what the field holds, so the first word must be cleared
                      // before the next one is typed.
                      driver.SetText(IDC_ARSDLG_SEARCH, "");
                      PumpGuiEvents();
                      driver.Type(IDC_ARSDLG_SEARCH, "maskin");
                      const int first = IndexOf(d.m_list, "Maskiner");
                      EXPECT_EQ(d.m_list.GetCurSel(), first);
                      driver.Click(IDC_ARSDLG_SEARCH_NEXT);
                      EXPECT_EQ(d.m_list.GetCurSel(), IndexOf(d.m_list, "Maskiner i drift"));
                      // "maskin" occurs in rows 9 and 10. From row 10 nothing further down
                      // matches, so the search starts over at the top and comes back to row 9.
                      driver.Click(IDC_ARSDLG_SEARCH_NEXT);
                      EXPECT_EQ(d.m_list.GetCurSel(), first);
                      // A text nothing holds leaves the selection.
                      driver.Type(IDC_ARSDLG_SEARCH, "x");
                      EXPECT_EQ(d.m_list.GetCurSel(), first);
                      driver.Click(IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_FALSE(ctrl.GetSTree().IsMarked());
}

TEST_F(ArSDlgTest, LockedReportRefusesTicksAndSkapa)
{
    OpenK3();
    // The lock is set before the dialog opens, so "Skapa" is disabled from the start.
    GetBokfData().m_ReportLocked.SetValue(1);
    EXPECT_EQ(Run(0,
                  [&](CArSDlg& d, CDialogDriver& driver) {
                      EXPECT_FALSE(driver.Item(IDC_ARSDLG_CREATE)->IsWindowEnabled());
                      boxes.QueueButton(1);
                      // The report holds no documents here, so it is the lock that stops the tick.
                      // The box uses the same text as for existing documents.
                      ClickCheck(d.m_list, IndexOf(d.m_list, "Underskrifter"));
                      EXPECT_EQ(boxes.LastText(), CString("Du kan inte ta bort skapade standarddokument i dialogen."));
                      EXPECT_TRUE(Ticked(d.m_list).empty());
                      driver.Click(IDCANCEL);
                  }),
              IDCANCEL);
}

TEST_F(ArSDlgTest, AutomaticModeAsksFirstTicksTheDefaultsAndCreatesAtOnceUnderK2)
{
    // Cancelled or made from an own template: nothing is listed or created.
    Open(FRAMEWORK_K3, CLOSINGKIND_ANNUAL_REPORT, PERIODTYPE_ANNUAL);
    g_chooserAnswer = false;
    // With no script queued, the run shows that the refused question ends the dialog before it
    // appears.
    EXPECT_EQ(Run(1, nullptr), IDCANCEL);
    EXPECT_EQ(g_chooserCalls, 1);
    EXPECT_FALSE(ctrl.GetSTree().IsMarked());
    EXPECT_EQ(report.GetDataDocument(), nullptr);

    // K3 with an abridged balance sheet: the note's default tick is on the abridged statement.
    GetBokfData().SetBalanceSheetKind(BALANCESHEET_ABRIDGED);
    g_chooserAnswer = true;
    EXPECT_EQ(Run(1,
                  [&](CArSDlg& d, CDialogDriver& driver) {
                      // "Delårets händelser" stays unticked among the defaults, and so do the
                      // parts of "Noter" apart from the accounting principles.
                      EXPECT_EQ(Ticked(d.m_list),
                                (Names{"Förvaltningsberättelse", "Verksamheten", "Resultaträkning",
                                       "Balansräkning i sammandrag", "Noter", "Redovisningsprinciper"}));
                      driver.Click(IDC_ARSDLG_CREATE);
                  }),
              IDOK);
    EXPECT_TRUE(ctrl.GetSTree().IsMarked());
    EXPECT_EQ(g_chooserCalls, 2);

    // Under K2 nothing is shown: no script is queued, and an unscripted dialog fails TearDown.
    report.m_comparison.Clear();
    report.SetTemplateDocument(nullptr);
    Open(FRAMEWORK_K2, CLOSINGKIND_ANNUAL_ACCOUNTS, PERIODTYPE_ANNUAL);
    // IDOK comes back without a click: the defaults are marked as if "Skapa" had been pressed.
    EXPECT_EQ(Run(1, nullptr), IDOK);
    ASSERT_TRUE(ctrl.GetSTree().IsMarked());
    CreateMarkedStandardDocuments(report, false);
    ASSERT_TRUE(report.GetDataDocument());
    for (const char* name : {"Förvaltningsberättelse", "Resultaträkning", "Noter", "Underskrifter"})
        EXPECT_TRUE(report.GetDataDocument()->FindByName(name)) << name;
    // Open set the balance sheet back to full, so the abridged statement chosen for the second run
    // is not made.
    EXPECT_FALSE(report.GetDataDocument()->FindByName("Balansräkning i sammandrag"));
}

} // namespace
