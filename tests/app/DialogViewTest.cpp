/*
 * Runs a CDataDialogView inside an MDI frame and checks how it hosts one page dialog at a time:
 * switching pages, asking before a changed record is left, record commands, drawing, checks and
 * colours. Each test calls Open, which creates a document, takes its view and lets ShowPage attach
 * the page. The view and page subclasses log the calls they get and return preset answers, so no
 * stored records are needed. Answers to message boxes are queued before the action that raises
 * them. The runtime state is global, so TearDown closes the documents, handles pending messages
 * and resets it, in that order.
 */
#include "DialogFixture.h"

#include "app/AppMessages.h"
#include "app/AppRuntime.h"
#include "app/DialogView.h"
#include "app/PMDIChildWnd.h"
#include "app/PageViewPainting.h"
#include "platform/gdi/TestDC.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/SystemInfo.h"
#include "platform/gui/ToolTipNotify.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/PColor.h"
#include "ui/dialogs/PEdit.h"
#include "platform/gui/CtlColor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// These ids repeat the DIALOG numbers in kTemplates; a page is found by its number, so change both
// together.
constexpr UINT kFirstPage = 29301;
constexpr UINT kSecondPage = 29302;
constexpr UINT kTabbedPage = 29303;
constexpr UINT kEmbeddedPage = 29304;
constexpr int kAmountEdit = 100;
constexpr int kNoteEdit = 101;
constexpr int kGridId = 102;
constexpr int kSaveButton = 1801;
constexpr int kDeleteButton = 1802;
constexpr int kUndoButton = 1803;

// The text of control 1411 supplies the page's title: the first page reports "Förstasida", not its
// caption "Sida". Three templates have an edit 100, which lets one page class serve them; 29303
// has none and holds embedded pages instead.
const char8_t* const kTemplates = u8R"(
DIALOG 29301 0 0 300 120
STYLE WS_POPUP | WS_CAPTION | DS_SETFONT
CAPTION "Sida"
FONT 8 "MS Sans Serif"
LTEXT 1411 "Förstasida" 7 7 60 8
LTEXT -1 "Belopp:" 7 22 60 8
EDITTEXT 100 "" 70 20 80 12
LTEXT -1 "Anteckning:" 7 40 60 8
EDITTEXT 101 "" 70 38 160 12
END
DIALOG 29303 0 0 300 150
STYLE WS_POPUP | WS_CAPTION | DS_SETFONT
CAPTION "Sida"
FONT 8 "MS Sans Serif"
LTEXT 1411 "Noter" 7 7 60 8
GROUPBOX 1935 "" 7 20 280 120
END
DIALOG 29304 0 0 270 90
STYLE WS_POPUP | WS_CAPTION | DS_SETFONT
CAPTION "Sida"
FONT 8 "MS Sans Serif"
LTEXT -1 "Belopp:" 7 9 60 8
EDITTEXT 100 "" 70 7 80 12
EDITTEXT 101 "" 70 25 80 12
END
DIALOG 29302 0 0 300 120
STYLE WS_POPUP | WS_CAPTION | DS_SETFONT
CAPTION "Sida"
FONT 8 "MS Sans Serif"
LTEXT 1411 "Årsredovisning" 7 7 60 8
EDITTEXT 100 "" 70 20 80 12
END
)";

// The bar functions get no length, so the row with id -1 ends the list; three buttons are expected
// from it. The last column differs for "Radera", the button that Tab has to pass over.
const ViewButtonDef kButtons[] = {
    {kSaveButton, "Spara", 70, 22, 6, 0},
    {kDeleteButton, "Radera", 70, 22, 6, 1},
    {kUndoButton, "Ångra ändring", 100, 22, 0, 0},
    {-1, "", 0, 0, 0, 0},
};

// An embedded page with a typed edit 100 and a plain edit 101.
class CEmbeddedTestPage : public CBaseDialog2
{
public:
    CEmbeddedTestPage() : CBaseDialog2(kEmbeddedPage) {}
    BOOL OnInitDialog() override
    {
        BOOL result = CBaseDialog2::OnInitDialog();
        // Attached after the base call, when the template's controls exist. Edit 101 is left
        // unattached on purpose: one test checks that a control without a typed edit gets no mark.
        amount.Attach(this, kAmountEdit, 10 | kEditEditable);
        return result;
    }
    CPEdit amount;
};

// A page that can refuse to be left and logs what its view tells it; the tabbed page holds two
// embedded pages.
class CTestPage : public CBaseDialog2
{
public:
    // The embedded pages are members and are handed over by address, so they live exactly as long
    // as this page object.
    explicit CTestPage(UINT id) : CBaseDialog2(id)
    {
        if (id != kTabbedPage)
            return;
        UsePageFrame();
        const char* texts[] = {"&Redovisning", "&Noter"};
        for (int i = 0; i < 2; ++i)
        {
            embedded[i].SetTabText(texts[i]);
            AddPage(&embedded[i]);
        }
    }
    // The window has to go here and not in a base destructor: members are destroyed after this
    // body, and by the time a base destructor ran, the embedded page objects would already be
    // gone.
    ~CTestPage() override
    {
        // The embedded pages go with their owner's window.
        if (m_hWnd)
            DestroyWindow();
    }
    CEmbeddedTestPage embedded[2];
    BOOL OnInitDialog() override
    {
        BOOL result = CBaseDialog2::OnInitDialog();
        // The tabbed template has no edit 100, so the field is attached only where the control
        // exists.
        if (GetDlgItem(kAmountEdit))
            amount.Attach(this, kAmountEdit, 10 | kEditEditable);
        return result;
    }
    int AskLeave() override
    {
        ++asked;
        return leaveVerdict;
    }
    void OnRecordStateChanged(int oldState, int newState) override { states.emplace_back(oldState, newState); }
    // A recognisable value: the first test sends the message to the view and expects 5 back, which
    // shows that the view passes on the page's answer.
    LRESULT OnClosingData(WPARAM, LPARAM) { return 5; }
    void OnDeleteRow() { ++deleteRows; }
    void OnHelp() { ++helps; }

    CPEdit amount;
    int leaveVerdict = 0;
    int asked = 0;
    int deleteRows = 0;
    int helps = 0;
    std::vector<std::pair<int, int>> states;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestPage, CBaseDialog2)
    ON_MESSAGE(WM_CLOSINGDATA_CHANGED, OnClosingData)
    ON_COMMAND(ID_PAGE_DELETE_ROW, OnDeleteRow)
    ON_COMMAND(ID_PAGE_HELP, OnHelp)
END_MESSAGE_MAP()

// A record view of five records with a button bar; the path's last id names the page.
class CTestPageView : public CDataDialogView
{
    DECLARE_DYNCREATE(CTestPageView)
public:
    CTestPageView() { m_strViewTitle = "Bokslut"; }
    // The bar is made after the base call has succeeded, as its buttons are children of this
    // window, and it is laid out once the buttons exist.
    int OnCreateView(void* cs) override
    {
        if (!CDataDialogView::OnCreateView(cs))
            return 0;
        CreateButtonBar(kButtons);
        LayoutButtonBar(kButtons);
        return 1;
    }
    bool ShowPage(const CIntPairRecord& path) override
    {
        // The same path keeps the page object, and with it the text typed but not yet saved.
        if (m_pPage && SamePagePath(path, m_pagePath))
            return true;
        // Comes before m_pPage is replaced. A refusal returns here with the old page still in
        // place, which is what a test sees when "Avbryt" is answered.
        if (!ClosePageDialog())
            return false;
        // The path {12001, 29302, -1} ends at the -1 and leaves 29302 as the template number. The
        // limit kPageIdCount also stops the loop for a path that has no -1.
        int last = 0;
        for (int i = 0; i < kPageIdCount && path.words[i] != -1; ++i)
            last = path.words[i];
        m_pPage = new CTestPage(static_cast<UINT>(last));
        return AttachPageDialog(path);
    }
    CTestPage* Page() const { return static_cast<CTestPage*>(m_pPage); }
    CString GetViewTitle() override { return "Bokslut"; }
    int GetNavigatorNumber() override { return 0; }
    int GetViewIndex() override { return 3; }
    int GetSearchControlId() override { return searchId; }
    int searchId = -1;
    // Counts before it answers, so an attempt that fails is counted as well.
    bool SaveRecord() override
    {
        ++saves;
        return saveResult;
    }
    // The base version still runs, so the undo keeps its effect and is logged too. The logged flag
    // tells an undo asked for by the user from one that follows from leaving the record.
    bool UndoRecord(bool byUser) override
    {
        CDataDialogView::UndoRecord(byUser);
        undos.push_back(byUser);
        return true;
    }
    void DiscardPendingRecord() override { ++discards; }
    int GetRecordCount() override { return count; }
    bool OnCurrentChanging(int, int) override { return true; }
    bool ShowList() override
    {
        ++listShows;
        return showListResult;
    }
    // The tab separates the text from its shortcut; the tip test expects it to come out as "Spara
    // uppgifterna - Ctrl+S". Other ids are left to the base class.
    bool GetToolTipText(int id, CString& text) override
    {
        if (id != kSaveButton)
            return CDataDialogView::GetToolTipText(id, text);
        text = FormatTipText("Spara uppgifterna\tCtrl+S");
        return true;
    }
    // Keeps the order of gaining (true) and losing (false) the current place, so a test can check
    // the whole sequence of activations.
    void OnCurrentViewChanged(bool becomesCurrent, CDialogView*, CDialogView*) override
    {
        told.push_back(becomesCurrent);
    }

    int saves = 0;
    bool saveResult = true;
    std::vector<bool> undos;
    int discards = 0;
    int count = 5;
    int listShows = 0;
    bool showListResult = true;
    std::vector<bool> told;
};
IMPLEMENT_DYNCREATE(CTestPageView, CDataDialogView)

CIntPairRecord PathTo(UINT page)
{
    // The last page id must be followed by -1, since that is where ShowPage stops looking.
    CIntPairRecord path;
    path.words[0] = 12001;
    path.words[1] = static_cast<int32_t>(page);
    path.words[2] = -1;
    return path;
}

// What an update handler did to the command's user interface.
class CRecordingCmdUI : public CCmdUI
{
public:
    // Records the state instead of touching a menu or button, so the result of an update handler
    // can be read afterwards.
    void Enable(BOOL on) override { enabled = on != FALSE; }
    void SetCheck(int check) override { checked = check; }
    bool enabled = true;
    int checked = -1;
};

// A window of the grid's class that logs the keys it gets.
class CGridStandIn : public CWnd
{
public:
    // Returns without calling the base class, so a key is logged and goes no further.
    LRESULT OnKey(WPARAM key, LPARAM)
    {
        keys.push_back(static_cast<UINT>(key));
        return 0;
    }
    std::vector<UINT> keys;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CGridStandIn, CWnd)
    ON_MESSAGE(WM_KEYDOWN, OnKey)
END_MESSAGE_MAP()

class DialogViewTest : public DialogFixture
{
protected:
    DialogViewTest() : DialogFixture(kTemplates) {}
    // The templates are registered by the base fixture first, since the pages opened later are
    // made from them.
    void SetUp() override
    {
        DialogFixture::SetUp();
        ASSERT_TRUE(m_frame.Frame());
        ResetPageViewSettings();
        // Fixes the scale at 96 dpi, so the pixel positions that the tests expect do not depend on
        // the screen.
        ScreenDpiX = ScreenDpiY = 96;
        // The template creates document, frame and view from their runtime classes, which is why
        // CTestPageView is declared with DYNCREATE and has a constructor without parameters.
        m_template = std::make_unique<CMultiDocTemplate>(2, RUNTIME_CLASS(CDialogDoc), RUNTIME_CLASS(CPMDIChildWnd),
                                                         RUNTIME_CLASS(CTestPageView));
    }
    // The order matters: documents and their views close while the template and the runtime state
    // still exist, the pump handles what closing has posted, and the dialog templates go last.
    void TearDown() override
    {
        m_template->CloseAllDocuments(TRUE);
        PumpGuiEvents();
        m_template.reset();
        ResetAppRuntime();
        DialogFixture::TearDown();
    }
    // Returns null when a step fails, so callers test the pointer before using it. Messages are
    // pumped before ShowPage so that the view's activation is done when the page arrives. Page 0
    // opens the view without a page.
    CTestPageView* Open(UINT page = kFirstPage)
    {
        CDocument* document = m_template->OpenDocumentFile(nullptr, TRUE);
        if (!document || document->GetViews().empty())
            return nullptr;
        auto* view = static_cast<CTestPageView*>(document->GetViews().front());
        document->SetTitle(view->GetViewTitle());
        if (CFrameWnd* frame = view->GetParentFrame())
            frame->OnUpdateFrameTitle(TRUE);
        PumpGuiEvents();
        if (page && !view->ShowPage(PathTo(page)))
            return nullptr;
        return view;
    }
    // DoUpdate with TRUE disables a command that has no handler, so false means either that a
    // handler switched it off or that nothing handles it.
    bool Update(CWnd* view, UINT id)
    {
        CRecordingCmdUI ui;
        ui.m_nID = id;
        ui.DoUpdate(view, TRUE);
        return ui.enabled;
    }
    CTestMDIFrame m_frame{900, 640};
    CRecordingHost m_host;
    std::unique_ptr<CMultiDocTemplate> m_template;
};

TEST_F(DialogViewTest, ThePageShownAgainIsKeptWithItsUnsavedData)
{
    CTestPageView* view = Open();
    ASSERT_TRUE(view && view->Page());
    EXPECT_EQ(GetActiveDialogView(), view);
    EXPECT_EQ(GetAppRuntime().currentDialogView, view);
    CTestPage* page = view->Page();
    EXPECT_EQ(page->GetParent(), view);
    EXPECT_EQ(page->m_pView, static_cast<CPageViewSite*>(view));
    EXPECT_EQ(page->m_strTitle, CString("Förstasida"));
    // The page lies in the body: below the 30-pixel header band, above the footer.
    CRect client, placed;
    view->GetClientRect(&client);
    page->GetWindowRect(&placed);
    view->ScreenToClient(&placed);
    // The body starts under the header band and ends 40 pixels above the bottom, where the footer
    // begins; the drawing test expects the footer's line at the same height.
    EXPECT_EQ(placed, CRect(0, kHeaderBandHeight, client.right, client.bottom - 40));
    page->SetDlgItemText(kAmountEdit, "1 250,00");
    ASSERT_TRUE(view->ShowPage(PathTo(kFirstPage)));
    // The same pointer shows that the page was kept and not made anew with its text copied over.
    EXPECT_EQ(view->Page(), page);
    CString text;
    page->GetDlgItemText(kAmountEdit, text);
    EXPECT_EQ(text, CString("1 250,00"));
    EXPECT_EQ(view->SendMessage(WM_CLOSINGDATA_CHANGED), 5);  // the page's answer

    // Closing the view leaves no global naming it or its page.
    EXPECT_EQ(GetAppRuntime().activeDialogWindow, page->m_hWnd);
    // From here on view and page are destroyed, so the checks that follow read only the global
    // state.
    m_template->CloseAllDocuments(TRUE);
    PumpGuiEvents();
    EXPECT_EQ(GetAppRuntime().currentDialogView, nullptr);
    EXPECT_EQ(GetAppRuntime().lastViewTold, nullptr);
    EXPECT_EQ(GetAppRuntime().lastActivatedPage, nullptr);
    EXPECT_EQ(GetAppRuntime().activeDialogWindow, nullptr);
    EXPECT_EQ(GetActiveDialogView(), nullptr);
}

TEST_F(DialogViewTest, LeavingAChangedRecordAsksWhetherToSave)
{
    // The button numbers follow the labels: 1 is "Ja", 2 "Nej", 3 "Avbryt". In the failed save,
    // answer 1 calls SaveRecord once, it returns false, and both the page and the record state
    // stay as they were. An undo of false means that it was not started by the user's undo
    // command.
    struct Case
    {
        const char* what;
        int state;
        int button;  // 0: no question
        bool saveResult;
        bool switched;
        int saves;
        std::vector<bool> undos;
    } cases[] = {
        {"Avbryt keeps the record", kRecordEditing | kRecordChanged, 3, true, false, 0, {}},
        {"Nej discards", kRecordEditing | kRecordChanged, 2, true, true, 0, {false}},
        {"Ja saves", kRecordEditing | kRecordChanged, 1, true, true, 1, {}},
        {"a failed save keeps the record", kRecordEditing | kRecordChanged, 1, false, false, 1, {}},
        {"only opened: discarded silently", kRecordEditing, 0, true, true, 0, {false}},
        {"a saved record changed since", kRecordSaved | kRecordChanged, 2, true, true, 0, {false}},
    };
    // Each case opens its own view and closes it again, so the counters start at zero and no state
    // reaches the next case.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CTestPageView* view = Open();
        ASSERT_TRUE(view);
        view->saveResult = c.saveResult;
        view->SetRecordState(c.state);
        ASSERT_TRUE(view->Page());
        // The page after the switch may take the freed page's address: compare templates.
        const UINT first = view->Page()->GetTemplateId();
        CScriptedMessageBoxes boxes;
        // An answer is queued just for the cases that expect a question; the number of boxes shown
        // is checked below for both kinds.
        if (c.button)
            boxes.QueueButton(c.button);
        EXPECT_EQ(view->ShowPage(PathTo(kSecondPage)), c.switched);
        ASSERT_TRUE(view->Page());
        EXPECT_EQ(view->Page()->GetTemplateId(), c.switched ? kSecondPage : first);
        EXPECT_EQ(view->saves, c.saves);
        EXPECT_EQ(view->undos, c.undos);
        ASSERT_EQ(boxes.Shown().size(), c.button ? 1u : 0u);
        if (c.button)
        {
            const MessageBoxRequest& box = boxes.Shown()[0];
            EXPECT_EQ(box.text, CString("Ska aktuell post sparas?"));
            ASSERT_EQ(box.labels.size(), 3u);
            EXPECT_EQ(box.labels[0], CString("&Ja"));
            EXPECT_EQ(box.labels[1], CString("&Nej, ångra ändringarna"));
            EXPECT_EQ(box.labels[2], CString("Avbryt"));
            EXPECT_EQ(box.defaultButton, 3);
            EXPECT_EQ(box.escapeAnswer, 3);
        }
        // A completed switch ends in kRecordSaved whether the record was saved or discarded; a
        // refused one must not touch the state.
        EXPECT_EQ(view->GetRecordState(), c.switched ? kRecordSaved : c.state);
        m_template->CloseAllDocuments(TRUE);
        PumpGuiEvents();
    }
}

TEST_F(DialogViewTest, DeletingDiscardsAPendingRecordOrAsksWithNoAsTheDefault)
{
    CTestPageView* view = Open();
    ASSERT_TRUE(view);
    CScriptedMessageBoxes boxes;
    // A new record is dropped without a question. DeleteRecord then returns false, and the discard
    // counter shows what happened instead.
    view->SetRecordState(kRecordNew | kRecordExtra | kRecordChanged);
    EXPECT_FALSE(view->DeleteRecord());
    EXPECT_EQ(view->discards, 1);
    EXPECT_TRUE(boxes.Shown().empty());

    view->SetRecordState(kRecordSaved);
    // "Yes" is button 1 and makes DeleteRecord return true; button 2 makes it return false. The
    // state was set to saved first, as a pending record would raise no question.
    boxes.QueueButton(1);
    EXPECT_TRUE(view->DeleteRecord());
    boxes.QueueButton(2);
    EXPECT_FALSE(view->DeleteRecord());
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, CString("Ska aktuell post tas bort?"));
    EXPECT_EQ(boxes.Shown()[0].defaultButton, 2);
    // The page hears of every change of the record state.
    EXPECT_EQ(view->Page()->states.back(), std::make_pair(kRecordNew | kRecordExtra | kRecordChanged, kRecordSaved));
}

TEST_F(DialogViewTest, ARefusedSwitchBetweenViewsMakesTheRefusingViewActiveAgain)
{
    CTestPageView* first = Open();
    CTestPageView* second = Open();
    ASSERT_TRUE(first && second);
    CMDIFrameWnd* main = m_frame.Frame();
    EXPECT_EQ(main->MDIGetActive(), second->GetParentFrame());
    main->MDIActivate(first->GetParentFrame());
    PumpGuiEvents();
    ASSERT_EQ(GetAppRuntime().currentDialogView, first);
    // The first view became current when opened, lost its place to the second and got it back
    // through MDIActivate.
    EXPECT_EQ(first->told, (std::vector<bool>{true, false, true}));

    // A changed record whose save question is answered "Avbryt" refuses, also when asked again.
    first->SetRecordState(kRecordEditing | kRecordChanged);
    CScriptedMessageBoxes boxes;
    // Two answers are needed: the first is used during MDIActivate itself, the second when the
    // posted re-activation is pumped. The count of boxes goes from 1 to 2 accordingly.
    boxes.QueueButton(3);
    boxes.QueueButton(3);
    main->MDIActivate(second->GetParentFrame());
    EXPECT_EQ(boxes.Shown().size(), 1u);
    PumpGuiEvents();  // the re-activation travels as a posted message
    EXPECT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(main->MDIGetActive(), first->GetParentFrame());
    EXPECT_EQ(GetAppRuntime().currentDialogView, first);
    // The close question of the current view is its leave question.
    boxes.QueueButton(3);
    // The current view has a changed record, asks, and returns 0 after "Avbryt". The second view
    // is not current and returns 1 without needing an answer.
    EXPECT_EQ(first->SendMessage(WM_MAYCLOSE_VIEW), 0);
    EXPECT_EQ(second->SendMessage(WM_MAYCLOSE_VIEW), 1);
    // Marked saved so that closing the documents in TearDown has no changed record to ask about.
    first->SetRecordState(kRecordSaved);
    // The host's navigator hears of the activations.
    EXPECT_GE(m_host.Count("ClearNavigationLock"), 1);
    EXPECT_GE(m_host.Count("PostNavigatorVisibilityCheck"), 1);
}

TEST_F(DialogViewTest, RecordNavigationFollowsTheCurrentRecordAndTheState)
{
    CTestPageView* view = Open();
    ASSERT_TRUE(view);
    view->m_bHasRecords = true;
    // Positions count from 0: with five records the last one is 4, so a single step from 3 reaches
    // the end and must switch off next and last.
    view->m_nCurrent = 3;  // the fourth of five
    view->SetRecordState(kRecordSaved);
    EXPECT_TRUE(Update(view, ID_RECORD_FIRST));
    EXPECT_TRUE(Update(view, ID_RECORD_PREVIOUS));
    EXPECT_TRUE(Update(view, ID_RECORD_NEXT));
    EXPECT_TRUE(Update(view, ID_RECORD_LAST));
    view->SendMessage(WM_COMMAND, ID_RECORD_NEXT);
    EXPECT_EQ(view->m_nCurrent, 4);
    EXPECT_FALSE(Update(view, ID_RECORD_NEXT));
    EXPECT_FALSE(Update(view, ID_RECORD_LAST));
    EXPECT_TRUE(Update(view, ID_RECORD_FIRST));
    EXPECT_TRUE(Update(view, ID_RECORD_PREVIOUS));
    // Sent although the command is now disabled; the position must still not go beyond 4.
    view->SendMessage(WM_COMMAND, ID_RECORD_NEXT);  // held at the last record
    EXPECT_EQ(view->m_nCurrent, 4);
    view->SendMessage(WM_COMMAND, ID_RECORD_FIRST);
    EXPECT_EQ(view->m_nCurrent, 0);

    // While a record is new there is nothing to navigate to or delete, but saving and undoing it
    // must be possible.
    view->SetRecordState(kRecordNew);
    for (UINT id : {ID_RECORD_FIRST, ID_RECORD_PREVIOUS, ID_RECORD_NEXT, ID_RECORD_LAST})
        EXPECT_FALSE(Update(view, id)) << id;
    EXPECT_FALSE(Update(view, ID_RECORD_DELETE));
    EXPECT_TRUE(Update(view, ID_RECORD_SAVE));
    EXPECT_TRUE(Update(view, ID_RECORD_UNDO));

    // "Visa listan" that cannot show leaves the list mode as it was.
    view->SetRecordState(kRecordSaved);
    EXPECT_TRUE(Update(view, ID_RECORD_LIST));
    // The refused attempt still calls ShowList but leaves m_bListMode true; the next one succeeds
    // and turns it false. Both command ids lead to ShowList, so it has run twice.
    view->showListResult = false;
    view->SendMessage(WM_COMMAND, ID_RECORD_LIST2);
    EXPECT_TRUE(view->m_bListMode);
    view->showListResult = true;
    view->SendMessage(WM_COMMAND, ID_RECORD_LIST);
    EXPECT_FALSE(view->m_bListMode);
    EXPECT_EQ(view->listShows, 2);
    view->m_bHasRecords = false;
    EXPECT_FALSE(Update(view, ID_RECORD_LIST));
}

TEST_F(DialogViewTest, TabSkipsButtonsWithoutTabStopAndAGridKeepsItsTab)
{
    CTestPageView* view = Open();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->GetButtonBar().GetCount(), 3);
    CWnd* save = view->GetDlgItem(kSaveButton);
    CWnd* undo = view->GetDlgItem(kUndoButton);
    ASSERT_TRUE(save && undo);
    save->SetFocus();
    view->SendMessage(WM_COMMAND, ID_NEXT_FIELD);
    EXPECT_EQ(::GetFocus(), undo->m_hWnd);  // "Radera" takes no tab stop
    view->SendMessage(WM_COMMAND, ID_PREVIOUS_FIELD);
    EXPECT_EQ(::GetFocus(), save->m_hWnd);
    // The first step goes from "Spara" to "Ångra ändring"; the second leaves the bar for the first
    // edit of the page.
    view->SendMessage(WM_COMMAND, ID_NEXT_FIELD);
    view->SendMessage(WM_COMMAND, ID_NEXT_FIELD);
    EXPECT_EQ(::GetFocus(), view->Page()->GetDlgItem(kAmountEdit)->m_hWnd);  // on into the page

    // A grid keeps the key for its own cells.
    CGridStandIn grid;
    ASSERT_TRUE(grid.Create("GXWND", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 70, 200, 120), view->Page(),
                            kGridId));
    grid.SetFocus();
    view->SendMessage(WM_COMMAND, ID_NEXT_FIELD);
    // The view turned the command into a Tab key for the grid and left the focus where it was.
    EXPECT_EQ(grid.keys, std::vector<UINT>{VK_TAB});
    EXPECT_EQ(::GetFocus(), grid.m_hWnd);
    // The grid is a local object, so its window is removed before the object goes out of scope.
    grid.DestroyWindow();
}

TEST_F(DialogViewTest, TheHeaderBandCarriesTheCaptionBoxAndTheFooterItsLine)
{
    CTestPageView* view = Open();
    ASSERT_TRUE(view);
    CRect client;
    view->GetClientRect(&client);
    auto device = std::make_unique<CTestDeviceContext>(client.Width(), client.Height(), 96, 96, DT_RASDISPLAY);
    // The device moves into the CDC on the next line, so a plain pointer is kept for reading its
    // log. It is valid as long as dc lives.
    CTestDeviceContext* log = device.get();
    CDC dc(std::move(device));
    view->OnDraw(&dc);

    auto texts = log->CallsOf("DrawText");
    auto caption = std::find_if(texts.begin(), texts.end(), [](const CTestDCCall& c) { return c.text == "Bokslut Förstasida"; });
    ASSERT_NE(caption, texts.end());
    EXPECT_EQ(caption->colour, RGB(255, 255, 255));
    auto fills = log->CallsOf("Fill");
    auto box = std::find_if(fills.begin(), fills.end(), [](const CTestDCCall& c) { return c.colour == kCaptionBoxColour; });
    ASSERT_NE(box, fills.end());
    EXPECT_EQ(box->rect.right, client.right);
    EXPECT_EQ(box->rect.top, 0);
    // The box ends one pixel above the band's end, which leaves the last row for the line checked
    // further down.
    EXPECT_EQ(box->rect.bottom, kHeaderBandHeight - 1);
    EXPECT_GE(box->rect.Width(), 160);
    auto strip = std::find_if(fills.begin(), fills.end(), [](const CTestDCCall& c) { return c.colour == kCaptionStripColour; });
    ASSERT_NE(strip, fills.end());
    EXPECT_EQ(strip->rect.right, box->rect.left);
    EXPECT_EQ(strip->rect.Width(), kCaptionStripWidth);
    // The gradient of the band, from its first colour at the left edge.
    EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [](const CTestDCCall& c) {
        return c.colour == 0xBDB0A2u && c.rect.left == 0 && c.rect.bottom == kHeaderBandHeight;
    }));
    // The lines above the body and at the top of the footer.
    auto lines = log->CallsOf("LineTo");
    const int footerTop = client.bottom - 40;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const CTestDCCall& c) {
        return c.from.y == kHeaderBandHeight - 1 && c.to.y == kHeaderBandHeight - 1 && c.to.x == client.right;
    }));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const CTestDCCall& c) {
        return c.from.y == footerTop && c.to.y == footerTop && c.to.x == client.right;
    }));
    // searchId is still -1 here, so no search label may be drawn.
    EXPECT_TRUE(std::none_of(texts.begin(), texts.end(), [](const CTestDCCall& c) { return c.text == "Sök:"; }));

    // A visible search field of the header band gets its label 5 pixels to its left.
    CWnd search;
    ASSERT_TRUE(search.CreateControl("Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(400, 4, 520, 24), view, 1850));
    view->searchId = 1850;
    // Drops the calls of the first drawing, so the label found below belongs to the second one.
    log->ClearCalls();
    view->OnDraw(&dc);
    texts = log->CallsOf("DrawText");
    auto label = std::find_if(texts.begin(), texts.end(), [](const CTestDCCall& c) { return c.text == "Sök:"; });
    ASSERT_NE(label, texts.end());
    // The field starts at x = 400, so the label's rectangle ends at 400 - 5 = 395, and DT_RIGHT
    // sets the text against that edge.
    EXPECT_EQ(label->rect, CRect(0, 6, 395, 1000));
    EXPECT_TRUE(label->flags & DT_RIGHT);
    search.DestroyWindow();
}

TEST_F(DialogViewTest, ToolTipsComeFromTheViewAndCommandsReachThePage)
{
    CTestPageView* view = Open();
    ASSERT_TRUE(view);
    // Built by hand the way a tool tip control asks for its text, with the button's id in idFrom;
    // the answer comes back in lpszText.
    NMTTDISPINFOA info;
    info.hdr.hwndFrom = view->m_toolTip.m_hWnd;
    info.hdr.idFrom = kSaveButton;
    info.hdr.code = TTN_NEEDTEXTA;
    LRESULT result = 0;
    EXPECT_TRUE(view->OnNotify(0, reinterpret_cast<LPARAM>(&info), &result));
    ASSERT_TRUE(info.lpszText);
    EXPECT_STREQ(info.lpszText, "Spara uppgifterna - Ctrl+S");

    // Both commands are sent to the view but counted by the page, which shows that the view routes
    // them on.
    view->SendMessage(WM_COMMAND, ID_PAGE_DELETE_ROW);
    EXPECT_EQ(view->Page()->deleteRows, 1);
    view->SendMessage(WM_COMMAND, ID_PAGE_HELP);
    EXPECT_EQ(view->Page()->helps, 1);
    // Without a navigator the page commands have nothing to go to.
    EXPECT_FALSE(Update(view, ID_NEXT_PAGE));
    EXPECT_FALSE(Update(view, ID_PREVIOUS_PAGE));
    EXPECT_EQ(view->SendMessage(WM_VIEW_BODYCOLOUR), static_cast<LRESULT>(view->GetPartColor(1)));
}

TEST_F(DialogViewTest, AFieldOfThePageShownIsMarkedAtOnce)
{
    CTestPageView* view = Open();
    ASSERT_TRUE(view);
    // The -1 says that the field lies on the page itself; a number of 0 or more picks an embedded
    // page, as in the tabbed test. Asked for its colour, a marked edit answers 4 and an unmarked
    // one 0.
    EXPECT_TRUE(view->AddError(PathTo(kFirstPage), -1, kAmountEdit, "Belopp saknas"));
    EXPECT_EQ(view->Page()->GetDlgItem(kAmountEdit)->SendMessage(CPM_GETCOLOR), 4);
    // A field of another page is marked only when the navigator opens that page: there is none.
    EXPECT_TRUE(view->AddError(PathTo(kSecondPage), -1, kNoteEdit, "Anteckning saknas"));
    EXPECT_EQ(view->Page()->GetDlgItem(kNoteEdit)->SendMessage(CPM_GETCOLOR), 0);

    // Leaving a saved record lists the checks; going on despite them frees the page.
    CScriptedMessageBoxes boxes;
    view->SetRecordState(kRecordEditing | kRecordChanged);
    boxes.QueueButton(1);  // "Ja": saved
    boxes.QueueButton(2);  // "Avbryt" in the list of checks
    EXPECT_FALSE(view->CanLeavePage(false));
    ASSERT_EQ(boxes.Shown().size(), 2u);
    // The checks are numbered in the order they were added, including the one for a page that is
    // not shown.
    EXPECT_EQ(boxes.Shown()[1].text, CString("1. Belopp saknas\n\n2. Anteckning saknas"));
    // Set to changed again so that the save question returns. One answer is enough this time,
    // because no list of checks follows.
    view->SetRecordState(kRecordEditing | kRecordChanged);
    boxes.QueueButton(1);
    EXPECT_TRUE(view->CanLeavePage(true));  // deactivation leaves the checks out
    view->ClearMarks(false);
    view->AddWarning(kAmountEdit, CString("Belopp är noll"));
    view->SetRecordState(kRecordEditing | kRecordChanged);
    boxes.QueueButton(1);
    boxes.QueueButton(1);  // "Fortsätt ändå"
    EXPECT_TRUE(view->CanLeavePage(false));
    EXPECT_EQ(view->m_bLeaveFree, 1);
}

TEST_F(DialogViewTest, ChecksOnAnEmbeddedPageMarkItsTypedEditsAndSelectItsTab)
{
    CTestPageView* view = Open(kTabbedPage);
    ASSERT_TRUE(view);
    CTestPage* page = view->Page();
    ASSERT_EQ(page->GetPageCount(), 2);
    EXPECT_EQ(page->m_nCurrentPage, 0);
    // Both embedded pages have an edit 100, so the index 1 must decide which of them is marked.
    EXPECT_TRUE(view->AddError(PathTo(kTabbedPage), 1, kAmountEdit, "Belopp saknas"));
    EXPECT_EQ(page->embedded[1].GetDlgItem(kAmountEdit)->SendMessage(CPM_GETCOLOR), 4);
    EXPECT_EQ(page->embedded[0].GetDlgItem(kAmountEdit)->SendMessage(CPM_GETCOLOR), 0);
    // The check is accepted although edit 101 has no typed edit to colour; it just gets no mark.
    EXPECT_TRUE(view->AddError(PathTo(kTabbedPage), 1, kNoteEdit, "Not saknas"));
    EXPECT_EQ(page->embedded[1].GetDlgItem(kNoteEdit)->SendMessage(CPM_GETCOLOR), 0);  // no typed edit

    CScriptedMessageBoxes boxes;
    boxes.QueueButton(1);
    // Going to the first check selects its tab, so the current page moves from 0 to 1, and puts
    // the focus in the field at fault.
    EXPECT_FALSE(view->ShowMessages(true, false));
    EXPECT_EQ(page->m_nCurrentPage, 1);
    EXPECT_EQ(::GetFocus(), page->embedded[1].GetDlgItem(kAmountEdit)->m_hWnd);
}

// A colour scheme with a green window colour.
class CGreenColours : public CPColor
{
public:
    // Other colour numbers keep their usual values, so what changes in the test comes from the
    // window colour.
    COLORREF GetColor(int number) const override
    {
        return number == kColorWindow ? RGB(230, 240, 230) : CPColor::GetColor(number);
    }
};

TEST_F(DialogViewTest, FlatButtonsTakeTheBodyBrushAndNewSystemColoursReachThePage)
{
    CTestPageView* view = Open();
    ASSERT_TRUE(view);
    // The two buttons differ in style by BS_FLAT alone, so that flag must be what gives the first
    // one the body's brush.
    CWnd flat, plain;
    ASSERT_TRUE(flat.CreateControl("Button", "Mer", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_FLAT,
                                   CRect(300, 4, 360, 24), view, 1851));
    ASSERT_TRUE(plain.CreateControl("Button", "Mindre", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                    CRect(370, 4, 430, 24), view, 1852));
    const LRESULT body = reinterpret_cast<LRESULT>(view->GetPartBrush(1)->m_hObject);
    EXPECT_EQ(view->SendMessage(WM_CTLCOLORBTN, 0, reinterpret_cast<LPARAM>(flat.m_hWnd)), body);
    EXPECT_NE(view->SendMessage(WM_CTLCOLORBTN, 0, reinterpret_cast<LPARAM>(plain.m_hWnd)), body);

    CGreenColours green;
    // The colour table is global and refers to a local object, so it is set back to null before
    // green goes out of scope.
    SetColorTable(&green);
    view->SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_EQ(view->Page()->backgroundColour, RGB(230, 240, 230));
    EXPECT_EQ(view->SendMessage(WM_VIEW_BODYCOLOUR), static_cast<LRESULT>(RGB(230, 240, 230)));
    LOGBRUSH brush{};
    // Reads the colour out of the brush itself, since an old brush could remain although the
    // reported colour is new.
    ASSERT_TRUE(view->GetPartBrush(1)->GetLogBrush(&brush));
    EXPECT_EQ(brush.lbColor, RGB(230, 240, 230));
    SetColorTable(nullptr);
    flat.DestroyWindow();
    plain.DestroyWindow();
}

TEST_F(DialogViewTest, ScreenshotOfAPageView)
{
    CTestPageView* view = Open();
    ASSERT_TRUE(view);
    view->Page()->SetDlgItemText(kAmountEdit, "12 500,00");
    view->Page()->SetDlgItemText(kNoteEdit, "Överföring från föregående år");
    // Repaints with the new texts and handles the paint messages before the picture is taken.
    view->Invalidate();
    PumpGuiEvents();
    EXPECT_TRUE(view->Page()->IsWindowVisible());
    CRect placed;
    view->Page()->GetWindowRect(&placed);
    view->ScreenToClient(&placed);
    EXPECT_EQ(placed.top, kHeaderBandHeight);
    EXPECT_GT(placed.Height(), 100);
    // The picture is not compared with another one; the test checks the page's place and that the
    // file could be saved.
    EXPECT_TRUE(CDialogDriver(*m_frame.Frame()).SaveScreenshot(GetTestProgramFolder() + "/page-view.png"));
}

} // namespace
