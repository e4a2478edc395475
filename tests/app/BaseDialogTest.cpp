/*
 * Exercises CBaseDialog as an owner that shows one of several embedded pages at a time, using real
 * windows and delivered key input. The pages are added while the owner has no window; creating the
 * owner then creates the page windows, shows page 0 and puts the focus in it. Pages change through
 * the tab strip, SelectPage or an Alt mnemonic, and after each route the current index, the
 * visible page and the focus must agree. Keys and messages that start in a page are followed up to
 * the owner or the host.
 */
#include "DialogFixture.h"

#include "app/AppRuntime.h"
#include "app/BaseDialog.h"
#include "platform/gui/DialogTestDriver.h"
#include "ui/dialogs/DialogContext.h"

#include "ui/controls/PageTabControl.h"
#include "ui/dialogs/ErrorWarningHandler.h"
#include "ui/dialogs/PDialog2.h"
#include "ui/dialogs/PEdit.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr UINT kOwnerId = 29101;
constexpr UINT kPageId = 29102;
constexpr int kFirstEdit = 100, kSecondEdit = 101, kNotesEdit = 102;

// Template text is UTF-8, whatever the program's execution character set.
const char8_t* const kTemplates = u8R"(
DIALOG 29101 0 0 260 150
STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT
CAPTION "Inställningar för årsredovisningen"
FONT 8 "MS Sans Serif"
GROUPBOX 1935 "" 7 7 246 120
PUSHBUTTON 2 "Stäng" 203 131 50 14
END
DIALOG 29102 0 0 240 100
STYLE WS_POPUP | WS_CAPTION | DS_SETFONT
CAPTION "Sida"
FONT 8 "MS Sans Serif"
LTEXT -1 "Företagets namn:" 7 9 70 8
EDITTEXT 100 "" 80 7 100 12
LTEXT -1 "Räkenskapsår:" 7 25 70 8
EDITTEXT 101 "" 80 23 100 12
EDITTEXT 102 "" 80 40 100 40 ES_MULTILINE | ES_WANTRETURN
END
)";

class CShortcutHost : public CRecordingHost
{
public:
    BOOL ShowShortcutMenu(int helpId, CWnd* wnd) override
    {
        shortcutRequests.push_back({helpId, wnd});
        return TRUE;
    }
    std::vector<std::pair<int, CWnd*>> shortcutRequests;
};

// A combo-dialog field as the dialog bases see it: a window that holds an edit of its own.
class CComboFieldStandIn : public CWnd, public CPEmbeddedEditOwner
{
public:
    // The edit is a member of the field and handed out by address, so the field must outlive every
    // use of the pointer.
    CPEdit* GetEmbeddedEdit() override { return &edit; }
    CPEdit edit;
};

class CDropDownStandIn : public CPDropDownHost
{
public:
    bool Close(bool, int) override { ++closes; return true; }
    LRESULT ForwardMessage(UINT, WPARAM, LPARAM) override { return 0; }
    int closes = 0;
};

class BaseDialogTest : public DialogFixture
{
protected:
    BaseDialogTest() : DialogFixture(kTemplates) {}
    void SetUp() override
    {
        DialogFixture::SetUp();
        const char* texts[] = {"&Allmänt", "&Belopp", "&Noter"};
        for (int i = 0; i < 3; ++i)
        {
            m_pages[i] = std::make_unique<CBaseDialog>(kPageId);
            m_pages[i]->SetTabText(texts[i]);
            // The owner gets plain pointers; m_pages keeps the ownership.
            m_owner.AddPage(m_pages[i].get());
        }
    }
    // Members are destructed in reverse order, so the pages go before m_owner. Destroying the
    // owner's window here keeps it from outliving the pages it shows. Tests that never created a
    // window, or already closed it, skip that step.
    void TearDown() override
    {
        if (m_owner.m_hWnd)
            m_owner.DestroyWindow();
        DialogFixture::TearDown();
    }
    void CreateOwner(bool tabStripShown = true)
    {
        // Set before Create, so the first layout of the pages already knows whether to leave room
        // for the strip.
        m_owner.ShowTabStrip(tabStripShown);
        ASSERT_TRUE(m_owner.UsePageFrame() == false);  // no window yet
        ASSERT_TRUE(m_owner.Create(kOwnerId, nullptr));
        m_owner.ShowWindow(SW_SHOW);
        // Lets waiting events run, so that focus and visibility have settled before a test reads
        // them.
        PumpGuiEvents();
    }
    // Frame and page rectangles are both turned into the owner's client coordinates, so they can
    // be compared wherever the window lies on the screen.
    CRect FrameRect()
    {
        CRect r;
        m_owner.GetDlgItem(IDC_PAGE_FRAME)->GetWindowRect(&r);
        m_owner.ScreenToClient(&r);
        return r;
    }
    CRect PageRect(int index)
    {
        CRect r;
        m_pages[index]->GetWindowRect(&r);
        m_owner.ScreenToClient(&r);
        return r;
    }
    // All pages come from one template and share their control ids, so an edit is identified by
    // page and id together.
    HWND Edit(int page, int id) { return m_pages[page]->GetDlgItem(id)->m_hWnd; }

    CBaseDialog m_owner{kOwnerId};
    std::unique_ptr<CBaseDialog> m_pages[3];
};

TEST_F(BaseDialogTest, AddingPagesSetsTheFlagBitsAndMnemonics)
{
    // Only the low four bits are compared; other placement bits may be set without failing the
    // test.
    EXPECT_EQ(m_owner.placement & 0xF, kPlacementHoldsPages);
    EXPECT_EQ(m_pages[1]->placement & 0xF, kPlacementInContainer | kPlacementEmbedded);
    EXPECT_EQ(m_pages[1]->m_pOwner, &m_owner);
    // The mnemonic is the letter after "&" in the tab text: "&Allmänt" gives 'A' and "&Noter"
    // gives 'N'.
    EXPECT_EQ(m_pages[0]->m_cMnemonic, 'A');
    EXPECT_EQ(m_pages[2]->m_cMnemonic, 'N');
    EXPECT_EQ(m_owner.GetPage(3), nullptr);
    EXPECT_EQ(m_owner.GetPage(-1), nullptr);
    m_owner.AddPage(m_pages[1].get());  // twice is once
    EXPECT_EQ(m_owner.GetPageCount(), 3);
}

TEST_F(BaseDialogTest, ShowsTheFirstPageWithTheFocusOnItsFirstControl)
{
    CreateOwner();
    EXPECT_EQ(m_owner.m_nCurrentPage, 0);
    EXPECT_EQ(m_owner.m_nPageFrameId, IDC_PAGE_FRAME);
    for (int i = 0; i < 3; ++i)
    {
        // Every page has its window from the start, though only page 0 is visible. The template
        // asks for a popup with a caption, so the style checks show that embedding turned it into
        // a child without one.
        ASSERT_TRUE(m_pages[i]->m_hWnd) << i;
        EXPECT_EQ(m_pages[i]->IsWindowVisible() != FALSE, i == 0) << i;
        EXPECT_TRUE(m_pages[i]->GetStyle() & WS_CHILD);
        EXPECT_FALSE(m_pages[i]->GetStyle() & WS_CAPTION);
    }
    EXPECT_EQ(::GetFocus(), Edit(0, kFirstEdit));
    // The group box is never seen; only its rectangle is used, to place the strip and the pages.
    EXPECT_FALSE(m_owner.GetDlgItem(IDC_PAGE_FRAME)->IsWindowVisible());
    EXPECT_EQ(GetAppRuntime().activeDialogWindow, m_owner.m_hWnd);

    int h = m_owner.GetTabStripHeight();
    EXPECT_GT(h, 4);
    CRect frame = FrameRect(), page = PageRect(0);
    EXPECT_EQ(page.left, frame.left);
    // The page starts h + 1 below the frame's top but is only h shorter, so it ends one pixel
    // below the frame. With a frame from 10 to 110 and h = 20, the page runs from 31 to 111.
    EXPECT_EQ(page.top, frame.top + h + 1);
    EXPECT_EQ(page.Width(), frame.Width());
    EXPECT_EQ(page.Height(), frame.Height() - h);

    m_pages[0]->SetDlgItemText(kFirstEdit, "Åkesson & Öberg AB");
    m_pages[0]->SetDlgItemText(kSecondEdit, "2025-01-01 – 2025-12-31");
    m_owner.Invalidate();
    PumpGuiEvents();
    // The picture only has to be saved; nothing compares its content.
    EXPECT_TRUE(CDialogDriver(m_owner).SaveScreenshot(GetTestProgramFolder() + "/embedded-pages.png"));
}

TEST_F(BaseDialogTest, WithTheTabStripHiddenPagesLieTwoPixelsBelowTheFrame)
{
    CreateOwner(false);
    CRect frame = FrameRect(), page = PageRect(0);
    // This equals the layout with a strip for h = 1: the top moves down by 2 and the height
    // shrinks by 1. The strip window still exists, but hidden and disabled.
    EXPECT_EQ(page.top, frame.top + 2);
    EXPECT_EQ(page.Height(), frame.Height() - 1);
    ASSERT_TRUE(m_owner.m_tabs.m_hWnd);
    EXPECT_FALSE(m_owner.m_tabs.IsWindowVisible());
    EXPECT_FALSE(m_owner.m_tabs.IsWindowEnabled());
}

TEST_F(BaseDialogTest, TheTabStripAboveTheFrameHasATabPerPageAndSwitchesThem)
{
    CreateOwner();
    CWnd* strip = m_owner.GetDlgItem(IDC_PAGE_TABSTRIP);
    ASSERT_EQ(strip, &m_owner.m_tabs);
    EXPECT_TRUE(strip->IsWindowVisible());
    EXPECT_TRUE(strip->GetStyle() & kPageTabMultiRow);
    ASSERT_EQ(m_owner.m_tabs.GetCount(), 3);
    // The strip shows the captions; the "&" only names the mnemonic.
    EXPECT_EQ(m_owner.m_tabs.GetTab(0).m_caption, CString("Allmänt"));
    CRect frame = FrameRect(), r;
    strip->GetWindowRect(&r);
    m_owner.ScreenToClient(&r);
    // The strip is three pixels wider than the frame, one to the left and two to the right.
    EXPECT_EQ(r, CRect(frame.left - 1, frame.top, frame.right + 2, frame.top + m_owner.GetTabStripHeight()));

    // A choice on the strip shows its page with the focus in it.
    ASSERT_TRUE(m_owner.m_tabs.SelectPage(2, true));
    EXPECT_EQ(m_owner.m_nCurrentPage, 2);
    EXPECT_TRUE(m_pages[2]->IsWindowVisible());
    EXPECT_FALSE(m_pages[0]->IsWindowVisible());
    EXPECT_EQ(::GetFocus(), Edit(2, kFirstEdit));
    // The owner's own selection goes through the strip too.
    ASSERT_TRUE(m_owner.SelectPage(1));
    EXPECT_EQ(m_owner.m_tabs.GetCurrent(), 1);
    EXPECT_TRUE(m_owner.ShowTabStrip(false));
    EXPECT_FALSE(strip->IsWindowVisible());
}

TEST_F(BaseDialogTest, AltWithAMnemonicSelectsItsPageFromInsideAnotherPage)
{
    CreateOwner();
    ASSERT_TRUE(m_owner.SelectPage(1));
    ASSERT_EQ(::GetFocus(), Edit(1, kFirstEdit));
    // The key goes to an edit inside page 1, while 'N' belongs to page 2, so it has to travel from
    // the page up to the owner that knows all the mnemonics.
    DeliverInput(Edit(1, kFirstEdit), WM_SYSKEYDOWN, 'N', 0);
    PumpGuiEvents();
    EXPECT_EQ(m_owner.m_nCurrentPage, 2);
    EXPECT_TRUE(m_pages[2]->IsWindowVisible());
    EXPECT_FALSE(m_pages[1]->IsWindowVisible());
    EXPECT_EQ(::GetFocus(), Edit(2, kFirstEdit));
    // A letter of no page is left alone.
    DeliverInput(Edit(2, kFirstEdit), WM_SYSKEYDOWN, 'Q', 0);
    EXPECT_EQ(m_owner.m_nCurrentPage, 2);
}

TEST_F(BaseDialogTest, EscapeInAComboFieldClosesItsOpenDropDownOnly)
{
    CreateOwner();
    CComboFieldStandIn field;
    ASSERT_TRUE(field.Create("PDialogCombo", "", WS_CHILD | WS_VISIBLE, CRect(10, 60, 160, 80), m_pages[0].get(), 300));
    // The edit lies in the field, the field in page 0 and the page in the owner. Escape must
    // therefore stop at the open drop-down before either dialog takes it as Cancel.
    HWND edit = CreateWindowEx(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 120, 20, field.m_hWnd, 301);
    ASSERT_TRUE(edit);
    ASSERT_TRUE(field.edit.AttachWindow(edit, kEditEditable));
    CDropDownStandIn dropDown;
    SetOpenDropDown(&dropDown);
    ::SetFocus(edit);
    ASSERT_EQ(::GetFocus(), edit);
    CDialogDriver(m_owner).PressKey(VK_ESCAPE);
    PumpGuiEvents();
    // The open drop-down is registered globally and this one is a local, so it is taken out again
    // before it goes out of scope.
    SetOpenDropDown(nullptr);
    EXPECT_EQ(dropDown.closes, 1);
    EXPECT_TRUE(m_owner.IsWindow());  // the dialog stays open
    field.DestroyWindow();
}

TEST_F(BaseDialogTest, AFocusedControlIsRememberedWhenThePageComesBack)
{
    CreateOwner();
    m_pages[0]->GetDlgItem(kSecondEdit)->SetFocus();
    PumpGuiEvents();
    // The focus message is sent by hand, with the control's id and window, and reaches the page
    // itself. The owner's own field reads -2 and not 101, so the page's control id is not copied
    // to it.
    m_pages[0]->SendMessage(CPM_GOTFOCUS, kSecondEdit, reinterpret_cast<LPARAM>(Edit(0, kSecondEdit)));
    EXPECT_EQ(m_owner.focusedControlId, -2);
    ASSERT_TRUE(m_owner.SelectPage(1));
    ASSERT_TRUE(m_owner.SelectPage(0));
    // Without the remembered control the focus would land on the first edit, as it does when a
    // page is shown for the first time.
    EXPECT_EQ(::GetFocus(), Edit(0, kSecondEdit));
}

TEST_F(BaseDialogTest, EnterInAPageMovesOnExceptInAMultiLineEdit)
{
    CreateOwner();
    HWND first = Edit(0, kFirstEdit);
    ASSERT_EQ(::GetFocus(), first);
    CDialogDriver(m_owner).PressKey(VK_RETURN);
    EXPECT_EQ(::GetFocus(), Edit(0, kSecondEdit));

    HWND notes = Edit(0, kNotesEdit);
    CWnd::FromHandle(notes)->SetFocus();
    CWnd::FromHandle(notes)->SetWindowText("Not 1");
    // Position 5 is the end of "Not 1", so Enter has to add its line break after the text.
    CWnd::FromHandle(notes)->SendMessage(EM_SETSEL, 5, 5);
    CDialogDriver(m_owner).PressKey(VK_RETURN);
    EXPECT_EQ(::GetFocus(), notes);
    CString text;
    CWnd::FromHandle(notes)->GetWindowText(text);
    EXPECT_NE(text.Find('\n'), -1) << text.GetString();
}

TEST_F(BaseDialogTest, EscapeInAPageEndsThePlainOwnerWithCancel)
{
    INT_PTR result = 0;
    bool escaped = false;
    QueueModalScript([&](CDialog& dialog) {
        auto& owner = static_cast<CBaseDialog&>(dialog);
        ASSERT_EQ(owner.m_nCurrentPage, 0);
        // Cancel is called on the page, which runs no modal loop of its own; the owner's loop has
        // to end instead.
        owner.GetPage(0)->OnCancel();
        PumpGuiEvents();
        // Read inside the script, because after DoModal has returned the owner is no longer modal
        // in any case and the check would prove nothing.
        escaped = !owner.IsRunningModal();
    });
    result = m_owner.DoModal();
    EXPECT_TRUE(escaped);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
}

TEST_F(BaseDialogTest, PageMessagesReachTheOwnerAndShortcutKeysTheHost)
{
    // The override counts and then calls the base, so the normal handling still runs. The message
    // is sent to the page, and a count of 1 therefore shows that it was passed on once.
    struct CCountingOwner : CBaseDialog
    {
        using CBaseDialog::CBaseDialog;
        LRESULT OnPageMessage90C(WPARAM w, LPARAM l) override
        {
            ++count90C;
            return CBaseDialog::OnPageMessage90C(w, l);
        }
        int count90C = 0;
    } owner(kOwnerId);
    CBaseDialog page(kPageId);
    page.SetTabText("&Sida");
    owner.AddPage(&page);
    ASSERT_TRUE(owner.Create(kOwnerId, nullptr));
    page.SendMessage(WM_PAGE_MESSAGE_90C, 1, 2);
    EXPECT_EQ(owner.count90C, 1);

    CShortcutHost host;
    owner.SendMessage(WM_COMMAND, ID_SHORTCUT_LIST, 0);
    ASSERT_EQ(host.shortcutRequests.size(), 1u);
    EXPECT_EQ(host.shortcutRequests[0].first, static_cast<int>(kOwnerId));
    EXPECT_EQ(host.shortcutRequests[0].second, &owner);
    owner.DestroyWindow();
    // Destroying the owner must also clear the active dialog window, or the runtime would keep a
    // handle to a window that is gone.
    EXPECT_EQ(GetAppRuntime().activeDialogWindow, nullptr);
}

}  // namespace
