#pragma once

// A schedule window in a test MDI frame: the generic amount list that records what the window
// asks of it, a small schedule with a layout of its own (a word-wrapped text, an integer with an
// Enter-arrow button, an amount, a check box and a document button), a fake schedule-list dialog
// and a host that records the main window's part.

#include "../../../schedules/framework/BaseTestSupport.h"
#include "../../../schedules/framework/ScheduleTestSupport.h"

#include "AppTestSupport.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/TestDC.h"
#include "platform/gui/DialogTestDriver.h"
#include "schedules/framework/generic/GenericSchedules.h"
#include "schedules/framework/layout/BlkDescr.h"
#include "pages/schedules/window/BilageView.h"
#include "pages/schedules/window/BilageViewHelper.h"
#include "pages/schedules/window/BlkDocument.h"
#include "pages/schedules/window/BlkFrame.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The amount list, recording the field logic's calls.
class CRecording001 : public CBlk001
{
public:
    void SetModified() override;
    void OnFieldChanged(int id) override;
    void Calculate(int group, int changedId) override;
    int AttachMainRows() override;
    int CanAddPage() override { return canAddPage; }

    std::vector<std::string> log;
    int canAddPage = 1;
    int attachedRows = 0;
};

// A schedule of type 133 drawn from a layout of its own.
class CWindowTestSchedule : public CTestSchedule
{
public:
    enum : int { ID_ENTERARROW = 51, ID_GOTO = 52 };
    CWindowTestSchedule();
    const int* GetLayoutResourceIds(bool) override;
    int OnButton(int controlId) override;
    bool CanModify(int id, int flag) override { return refused.count(id) == 0 && CBlkData::CanModify(id, flag); }

    std::vector<int> pressed;
    std::set<int> refused;
};

// A main frame with the program's main accelerator table, as the program's main window has it:
// keys become its commands before a control sees them. Records the commands it gets.
class CAcceleratorTestFrame : public CMDIFrameWnd
{
public:
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    std::vector<UINT> commands;
};

// The schedule window of the tests: the schedule frame with the button row.
class CTestScheduleFrame : public CBlkMDIChildWnd, public CBilageViewHelper
{
    DECLARE_DYNCREATE(CTestScheduleFrame)
public:
    static CRect& LastBand();
    // Called with the view the moment the frame has made it, before anything else runs.
    static std::function<void(CWnd* view)>& ViewMade();
    BOOL OnCreateClient(CCreateContext* context) override;
    // The closing's schedule window: its picker lists the schedules.
    bool IsClosingScheduleWindow(CWnd*) override { return true; }
    void CreateToolButtons(const RECT&) override { CreateButtons(this); }
    void LayoutToolButtons(const RECT& band) override
    {
        LastBand() = band;
        LayoutButtons(this);
    }
};

class CFakeListDialog : public CScheduleListDialog
{
public:
    int GetCurSel() override { return selection; }
    int GetCount() override { return count; }
    bool SetCurSel(int index) override;
    CNodeInfo* GetNodeAt(int) override { return &node; }
    void CreateOrEditSchedule(bool create, int flag) override;
    void OpenAt(int index) override;
    void SelectAndOpen(int index, int flag) override;
    int FillSearchList(int id, CPList* list, const char* pattern, bool showAll) override;

    int selection = 0;
    int count = 3;
    CNodeInfo node{0, "Spec", 2, 0, 7};
    std::vector<std::string> calls;
};

class CWindowHost : public CRecordingScheduleHost
{
public:
    CScheduleListDialog* GetOpenScheduleTreeDialog() override { return dialog; }
    void OpenScheduleOfNode(CNodeInfo* node) override;
    // Recorded in the list dialog's calls, where its order against the dialog's shows.
    void SelectScheduleInTree(int type, int instance) override;
    void ProposeClosingTransaction(CBlkData*) override { calls.push_back("propose"); }
    void CommitActiveScheduleEdit() override { calls.push_back("commit"); }
    void ShowNavigatorPage(int id) override { calls.push_back("page " + std::to_string(id)); }
    bool SetScheduleListShowsList() override;
    void ShowRecentSchedulesMenu(CWnd*) override { calls.push_back("recent menu"); }
    void OpenRecentSchedule(int n) override { calls.push_back("recent " + std::to_string(n)); }
    void SendMainWindowCommand(unsigned id) override { calls.push_back("main " + std::to_string(id)); }
    int GetScreenWidth() override { return 1024; }

    CScheduleListDialog* dialog = nullptr;
};

class ScheduleWindowTest : public BaseScheduleTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The amount list opened in its window.
    CRecording001* Open001(const char* name = "Övriga fordringar");
    // The test schedule opened in its window.
    void OpenTestSchedule();
    // A schedule of the closing opened in its window through OpenView, as the tree opens it.
    void ShowSchedule(CBlkData* s);
    // Waits, bounded, until the view just opened has its size on the screen.
    bool WaitForViewSize();
    // Closes every schedule window.
    void CloseScheduleWindows();
    // The field focused in the window with its cell scrolled into sight, and a picture of it.
    void ShowFieldAndSave(int id, const std::string& picture);
    // A text typed into the field through the edit cell as the user does, then Tab.
    void TypeIntoField(int id, const char* text);
    // The check box or button of the field clicked as the user does.
    void ClickControl(int id);
    // The header account is out of use: read-only, empty and drawn as a display.
    void ExpectNoHeaderAccount();
    // How far the field's child control stands from its cell: left and bottom, device pixels.
    CPoint ChildOffsetFromCell(int id);

    CPBlkEdit& Edit() { return view->EditCell(); }
    // Types into the edit cell as the user would.
    void Type(const char* text);
    void PressChar(UINT ch);
    void PressKey(UINT vk);
    // The centre of a field's cell in the view's device coordinates.
    CPoint CentreOf(int id);
    std::string Value(int id);
    // The calls of drawing the view (the test's own when none is given) on a screen of the
    // test device, as its paint draws it.
    std::vector<CTestDCCall> DrawView(CBlkView* which = nullptr);
    // The single-line texts the view draws at zoom 100 that are wider than their rectangle,
    // measured with the fonts of the screen: what a user would see cut.
    std::vector<std::string> CutTexts();
    void ExpectNoCutTexts(const std::string& what);
    // Whether the view draws the light-yellow input background inside the field's cell.
    bool DrawsInputBackground(int id);
    // The 1-based place of the field in the focus order.
    int FocusPosition(int id);
    CTestScheduleFrame* Frame() const;
    void SaveScreenshot(const char* file);
    // The test's main frame becomes one with the program's main accelerators (before a schedule
    // is opened); the frame that records its commands.
    CAcceleratorTestFrame* UseMainAccelerators();

    CWindowHost windowHost;
    CRecordingHost appHost;
    CFakeListDialog listDialog;
    std::unique_ptr<CTestMDIFrame> mdi;
    std::unique_ptr<CWindowTestSchedule> own;
    CBlkData* schedule = nullptr;
    CBlkDocument* doc = nullptr;
    CBilageView* view = nullptr;
};
