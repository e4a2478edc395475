// The guide's SIE file list under a window manager, as a user meets it: laid out as its
// template says at the size it opens with, its rows inside the list's visible area below the
// header, a row picked by a real click, and the folder chosen with "Bläddra ..." kept when the
// user steps back.

#include "sie/SieFileDialogs.h"
#include "sie/SieImportCommands.h"

#include "../../platform/os/TempHome.h"
#include "../../support/app/RealInput.h"
#include "platform/gui/Controls.h"
#include "platform/gui/DialogTemplate.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/FileChooser.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SieFileListRealInputTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        MakeDir("sie");
        WriteFile("sie/bjorkasen.se", "#SIETYP 4\r\n#FNAMN \"Bj\x94rk\x86sens Snickeri\"\r\n#ORGNR 556812-3458\r\n"
                                      "#RAR 0 20130101 20131231\r\n#KPTYP EUBAS97\r\n");
        WriteFile("sie/annat.se", "#SIETYP 4\r\n#FNAMN \"Annat AB\"\r\n#ORGNR 551122-3344\r\n"
                                  "#RAR 0 20130101 20131231\r\n#KPTYP EUBAS97\r\n");
        MakeDir("andra");
        WriteFile("andra/andra.se", "#SIETYP 4\r\n#FNAMN \"Andra AB\"\r\n#RAR 0 20130101 20131231\r\n");
    }
    void TearDown() override
    {
        SetFileChooser(nullptr);
        ClearModalScripts();
        TakeUnscriptedModalCount();
        PumpGuiEvents();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }

    // The control's own size at its place in the dialog: one corner goes through the screen.
    static CRect ClientRectOf(CDialog& dialog, CWnd* control)
    {
        CRect r;
        control->GetWindowRect(&r);
        CPoint topLeft = r.TopLeft();
        dialog.ScreenToClient(&topLeft);
        return CRect(topLeft.x, topLeft.y, topLeft.x + r.Width(), topLeft.y + r.Height());
    }
    // The controls the template places that are not where it puts them: the list and its header
    // are placed by the header's own height, which the rows' check covers.
    static std::vector<std::string> Misplaced(CDialog& d, const DialogTemplate& layout)
    {
        std::vector<std::string> misplaced;
        for (const DialogItemTemplate& item : layout.items) {
            if (item.id == 9714 || item.id == 2096)
                continue;
            CWnd* control = nullptr;
            for (CWnd* c = d.GetWindow(GW_CHILD); c && !control; c = c->GetWindow(GW_HWNDNEXT)) {
                CString text;
                c->GetWindowText(text);
                if (item.id != -1 ? c->GetDlgCtrlID() == item.id : text == item.text)
                    control = c;
            }
            const CRect expected = DialogUnitsToPixels(item.x, item.y, item.cx, item.cy);
            const CRect actual = control ? ClientRectOf(d, control) : CRect();
            if (control && control->IsWindowVisible() && actual.TopLeft() != expected.TopLeft())
                misplaced.push_back(std::to_string(item.id) + " at " + std::to_string(actual.left) + "," +
                                    std::to_string(actual.top) + " for " + std::to_string(expected.left) + "," +
                                    std::to_string(expected.top));
        }
        return misplaced;
    }
    // Every child's id, place and size in the dialog.
    static std::vector<std::string> ChildRects(CDialog& d)
    {
        std::vector<std::string> rects;
        for (CWnd* c = d.GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
            const CRect r = ClientRectOf(d, c);
            rects.push_back(std::to_string(c->GetDlgCtrlID()) + ": " + std::to_string(r.left) + "," +
                            std::to_string(r.top) + " " + std::to_string(r.Width()) + "x" +
                            std::to_string(r.Height()));
        }
        return rects;
    }
    static CPoint Centre(CWnd* control)
    {
        CRect r;
        control->GetWindowRect(&r);
        return r.CenterPoint();
    }

    CTestWindowManager m_manager;
    CScriptedMessageBoxes m_boxes;
};

TEST_F(SieFileListRealInputTest, TheGuideListShowsItsRowsAtItsOwnSizeAndKeepsTheBrowsedFolder)
{
    const CString other = CString(Path("andra").c_str()) + "/";
    SetFileChooser([&](CFileChooserRequest& request) {
        request.path = Path("andra").c_str();
        return true;
    });
    const DialogTemplate* layout = FindDialogTemplate(kSieGuideListTemplate);
    ASSERT_NE(layout, nullptr);
    std::vector<std::string> misplaced, rowsOutside;
    int rows = 0, chosen = -1;
    bool nextEnabled = false, shown = false;
    std::vector<CString> browsedNames;
    QueueModalScript([&](CDialog& d) {
        auto& dialog = static_cast<CSieImportFileListDlg2&>(d);
        shown = WaitForRealFocusIn(d);
        // What the window manager does to the new window has happened.
        EXPECT_TRUE(WaitRealPlacement(d)) << "the dialog never came to rest";
        misplaced = Misplaced(d, *layout);
        // Every row inside the list's visible area, below its header.
        CWnd* header = d.GetDlgItem(2096);
        CRect headerRect, listClient;
        header->GetWindowRect(&headerRect);
        dialog.m_List.GetClientRect(&listClient);
        rows = dialog.m_List.GetCount();
        for (int i = 0; i < rows; ++i) {
            CRect row;
            dialog.m_List.GetItemRect(i, &row);
            CRect onScreen = row;
            dialog.m_List.ClientToScreen(&onScreen);
            if (row.top < listClient.top || row.bottom > listClient.bottom || onScreen.top < headerRect.bottom)
                rowsOutside.push_back(std::to_string(i) + ": top " + std::to_string(onScreen.top) + " below " +
                                      std::to_string(headerRect.bottom) + ", rows " + std::to_string(row.top) +
                                      "-" + std::to_string(row.bottom) + " in 0-" + std::to_string(listClient.bottom));
        }
        // A real click on the second row picks it.
        if (rows > 1) {
            CRect row;
            dialog.m_List.GetItemRect(1, &row);
            dialog.m_List.ClientToScreen(&row);
            ClickRealMouse(row.left + 40, row.CenterPoint().y);
            WaitRealInput([&] { return dialog.m_List.GetCurSel() == 1; }, 3000);
            chosen = dialog.m_List.GetCurSel();
            nextEnabled = d.GetDlgItem(1000)->IsWindowEnabled() != FALSE;
        }
        EXPECT_TRUE(CDialogDriver(d).SaveScreenshot(GetTestProgramFolder() + "/sie-fillista-guide.png"));
        // "Bläddra ..." to another folder, then back a step.
        WaitRealPlacement(d);
        const CPoint browse = Centre(d.GetDlgItem(1843));
        ClickRealMouse(browse.x, browse.y);
        WaitRealInput([&] { return dialog.m_Folder == other; }, 3000);
        for (int i = 0; i < dialog.m_List.GetCount(); ++i)
            browsedNames.push_back(dialog.m_List.GetItemText(i, 3));
        const CPoint back = Centre(d.GetDlgItem(kSieDialogBack));
        ClickRealMouse(back.x, back.y);
        if (!WaitRealInput([&] { return !d.IsRunningModal(); }, 3000))
            d.EndDialog(IDCANCEL);
    });
    SieImportSelection selection(true);
    selection.m_Folder = CString(Path("sie").c_str()) + "/";
    EXPECT_EQ(selection.SelectFiles(1), kSieDialogBack);
    ASSERT_TRUE(shown) << "the list never had the focus";
    EXPECT_EQ(misplaced, std::vector<std::string>{});
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(rowsOutside, std::vector<std::string>{});
    EXPECT_EQ(chosen, 1);
    EXPECT_TRUE(nextEnabled);
    EXPECT_EQ(browsedNames, std::vector<CString>{"andra.se"});
    // The guide shows the list again at the folder the user went to.
    EXPECT_EQ(selection.m_Folder, other);
}

TEST_F(SieFileListRealInputTest, TheGuideListKeepsItsControlsWhileTheWindowManagerMovesIt)
{
    const DialogTemplate* layout = FindDialogTemplate(kSieGuideListTemplate);
    ASSERT_NE(layout, nullptr);
    std::vector<std::string> before, after, misplaced;
    bool shown = false, settled = false;
    QueueModalScript([&](CDialog& d) {
        auto& dialog = static_cast<CSieImportFileListDlg2&>(d);
        shown = WaitForRealFocusIn(d);
        settled = WaitRealPlacement(d);
        before = ChildRects(d);
        CRect start;
        d.GetWindowRect(&start);
        // The window manager moves the window to and fro while the dialog lays out its controls
        // again, as it does when the window is placed or dragged during a layout.
        for (int i = 0; i < 200; ++i) {
            const int step = i % 2 ? 37 : 0;
            d.SetWindowPos(nullptr, start.left + step, start.top + step, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            for (int k = 0; k < 4; ++k)
                dialog.ApplyAnchors();
            PumpGuiEvents();
        }
        WaitRealPlacement(d);
        dialog.ApplyAnchors();
        after = ChildRects(d);
        misplaced = Misplaced(d, *layout);
        d.EndDialog(IDCANCEL);
    });
    SieImportSelection selection(true);
    selection.m_Folder = CString(Path("sie").c_str()) + "/";
    selection.SelectFiles(1);
    ASSERT_TRUE(shown) << "the list never had the focus";
    EXPECT_TRUE(settled) << "the dialog never came to rest";
    EXPECT_EQ(after, before);
    EXPECT_EQ(misplaced, std::vector<std::string>{});
}

} // namespace
