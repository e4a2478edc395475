// When windows go while code of theirs still runs: a modal dialog is never destroyed under its
// own loop (neither by a destroy of its own window nor with the page it was opened from), and a
// window closed by a handler of one of its windows is deleted in the event loop once that
// handler has returned, also when its owner deletes the objects of its pages. Every case fails
// on a critical or a warning of the toolkit.

#include "AllControlsTest.h"
#include "../../support/gui/ToolkitLog.h"

#include "platform/gui/Controls.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/DialogTestDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr UINT kTemplate = 29001;
constexpr UINT kPageTemplate = 29101;
constexpr UINT kCloseOwner = 1020;  // "Hjälp" of the page closes the window the page lies in

class WindowLifetime : public AllControlsTest
{
protected:
    static void SetUpTestSuite()
    {
        AllControlsTest::SetUpTestSuite();
        // The test dialog as a page: a child without caption.
        DialogTemplate page = *FindDialogTemplate(kTemplate);
        page.id = kPageTemplate;
        page.style = WS_CHILD | WS_VISIBLE | DS_SETFONT;
        RegisterDialogTemplate(page);
    }
    void TearDown() override
    {
        PumpGuiEvents();
        ClearModalScripts();
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        EXPECT_EQ(complaints.Lines(), "");
    }
    CToolkitComplaints complaints;
};

// The page of a window: its "Hjälp" button closes the window it lies in and then goes on with
// its own members, as a page's command that closes the views does.
class CPage : public CDialog
{
public:
    static int deleted;
    int commandsAfterClose = 0;
    std::function<void()> closeOwner;
    ~CPage() override { ++deleted; }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == kCloseOwner && HIWORD(wParam) == BN_CLICKED)
        {
            closeOwner();
            ++commandsAfterClose;
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
};
int CPage::deleted = 0;

// A modeless window that deletes itself when its window goes and deletes its page with it, as
// a view does.
class COwner : public CDialog
{
public:
    static int deleted;
    CPage* page = nullptr;
    ~COwner() override
    {
        delete page;
        ++deleted;
    }
    void PostNcDestroy() override { delete this; }
};
int COwner::deleted = 0;

TEST_F(WindowLifetime, AModalDialogIsNeverDestroyedUnderItsOwnLoop)
{
    struct Case
    {
        const char* name;
        // Run inside the modal loop: destroys the dialog or the page it was opened from.
        std::function<void(CDialog& modal, CDialog& page)> destroy;
    };
    const Case cases[] = {
        {"the dialog's own window", [](CDialog& modal, CDialog&) { modal.DestroyWindow(); }},
        {"the page the dialog was opened from", [](CDialog&, CDialog& page) { page.DestroyWindow(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CDialog host(kTemplate);
        ASSERT_TRUE(host.Create(kTemplate));
        host.ShowWindow(SW_SHOW);
        CDialog page;
        ASSERT_TRUE(page.Create(kPageTemplate, &host));
        CDialog modal(kTemplate, &page);
        HWND modalHandle = nullptr;
        bool stillInLoop = false;
        QueueModalScript([&](CDialog& d) {
            modalHandle = d.m_hWnd;
            c.destroy(modal, page);
            // The toolkit deletes what was destroyed once it is idle: here, inside the loop.
            PumpGuiEvents();
            stillInLoop = d.IsInModalLoop();
        });
        EXPECT_EQ(modal.DoModal(), IDCANCEL);
        EXPECT_TRUE(stillInLoop) << "the loop ends when control returns to it";
        EXPECT_FALSE(::IsWindow(modalHandle));
        PumpGuiEvents();
        host.DestroyWindow();
    }
}

// A page's command closes the window the page lies in: the window goes at once, the objects
// (the owner and, with it, the page) once the command has returned, from the event loop.
TEST_F(WindowLifetime, AWindowClosedByAHandlerOfItsPageIsDeletedAfterTheHandler)
{
    CPage::deleted = COwner::deleted = 0;
    auto* owner = new COwner;
    ASSERT_TRUE(owner->Create(kTemplate));
    owner->ShowWindow(SW_SHOW);
    owner->page = new CPage;
    ASSERT_TRUE(owner->page->Create(kPageTemplate, owner));
    CPage* page = owner->page;
    HWND ownerHandle = owner->m_hWnd;
    HWND pageHandle = page->m_hWnd;
    int deletedInCommand = -1;
    bool goneInCommand = false;
    page->closeOwner = [&] {
        owner->DestroyWindow();
        goneInCommand = !::IsWindow(ownerHandle) && !::IsWindow(pageHandle);
        deletedInCommand = COwner::deleted + CPage::deleted;
    };
    // The page's command goes on in the page after the close (it counts it).
    CDialogDriver(*page).Click(kCloseOwner);
    EXPECT_TRUE(goneInCommand);
    EXPECT_EQ(deletedInCommand, 0) << "deleted under the page's command";
    EXPECT_TRUE(WaitForGui([] { return COwner::deleted == 1; }, 5000));
    EXPECT_EQ(CPage::deleted, 1);
}

} // namespace
