/*
 * Opens child windows through a document template in a test frame and checks how they open and
 * which help calls they cause. Open makes document, view and child in one step; a test then sends
 * a message to the frame or the child and compares the strings that the recording host has noted.
 */
#include "AppTestSupport.h"

#include "app/MDI.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/SystemInfo.h"
#include "platform/gui/View.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CMDIDoc : public CDocument
{
    DECLARE_DYNCREATE(CMDIDoc)
};
IMPLEMENT_DYNCREATE(CMDIDoc, CDocument)

class CMDIView : public CView
{
    DECLARE_DYNCREATE(CMDIView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CMDIView, CView)

class CShortcutHost : public CRecordingHost
{
public:
    BOOL ShowShortcutMenu(int helpId, CWnd* wnd) override
    {
        // The id goes into the text, so 700 gives "ShowShortcutMenu 700". The window is kept apart
        // so that a test can compare the pointer itself.
        calls.push_back("ShowShortcutMenu " + std::to_string(helpId));
        shortcutWindow = wnd;
        return TRUE;
    }
    CWnd* shortcutWindow = nullptr;
};

class MDITest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.Frame());
        m_template = std::make_unique<CMultiDocTemplate>(3003, RUNTIME_CLASS(CMDIDoc), RUNTIME_CLASS(CMDI),
                                                         RUNTIME_CLASS(CMDIView));
    }
    void TearDown() override
    {
        // The children must close while the main frame still exists; pumping the events then lets
        // the pending window work finish before the members are destroyed.
        m_template->CloseAllDocuments(TRUE);
        PumpGuiEvents();
    }
    CMDI* Open()
    {
        CDocument* doc = m_template->OpenDocumentFile(nullptr);
        // The cast is unchecked and holds because the template names CMDI as its frame class.
        return doc ? static_cast<CMDI*>(doc->GetViews().at(0)->GetParentFrame()) : nullptr;
    }
    CTestMDIFrame m_frame;
    CShortcutHost m_host;
    std::unique_ptr<CMultiDocTemplate> m_template;
};

TEST_F(MDITest, SecondChildOpensMaximisedAndTheShortcutListNamesTheHelpId)
{
    CMDI* first = Open();
    ASSERT_TRUE(first);
    CMDI* second = Open();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->GetStyle() & WS_MAXIMIZE);
    BOOL maximized = FALSE;
    EXPECT_EQ(m_frame.Frame()->MDIGetActive(&maximized), second);
    EXPECT_TRUE(maximized);

    second->m_nHelpId = 700;
    // The command goes to the main frame, not to a child. That the host receives the second window
    // shows it was passed on to the active one.
    m_frame.Frame()->SendMessage(WM_COMMAND, ID_SHORTCUT_LIST, 0);
    EXPECT_EQ(m_host.calls, std::vector<std::string>{"ShowShortcutMenu 700"});
    EXPECT_EQ(m_host.shortcutWindow, second);
}

TEST_F(MDITest, CommandHelpAsksTheHostForTheContextOfTheChild)
{
    CMDI* child = Open();
    ASSERT_TRUE(child);
    // Must stay above the declaration of app, since constructing a CWinApp is what makes AfxGetApp
    // return an object.
    if (!AfxGetApp())
    {
        EXPECT_EQ(child->SendMessage(WM_COMMANDHELP, 0, 0), 0);  // no application object
    }
    CWinApp app;
    // 0x20000 is 131072, so help id 700 becomes 131772. The second number in the call is 1 for a
    // context and 3 for the contents.
    struct Case
    {
        int helpId;
        LPARAM context;
        const char* call;
    } cases[] = {
        {700, 0, "Help 131772 1"},   // frame id 3003 is below 0xE002: help id + 0x20000
        {-1, 0, "Help 0 3"},         // no help id: the contents
        {700, 4711, "Help 4711 1"},  // a context of the caller's
    };
    for (const Case& c : cases)
    {
        m_host.calls.clear();
        child->m_nHelpId = c.helpId;
        EXPECT_EQ(child->SendMessage(WM_COMMANDHELP, 0, c.context), 1);
        EXPECT_EQ(m_host.calls, std::vector<std::string>{c.call});
    }
}

} // namespace
