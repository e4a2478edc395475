/*
 * Tests how a request to open a document travels to the main window and on to the desktop.
 * OpenFolderWindow sends it to the window given to SetOpenDocumentWindow, CMainStandIn records it
 * and hands it to OnOpenDocumentMessage, and the process starter, here a recorder, gets the
 * command. Window and starter are settings outside the fixture, so TearDown resets both.
 */
#include "platform/gui/Dialog.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/os/ShellLaunch.h"
#include "system/OpenFolder.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/WindowFunctions.h"

#include "../../platform/os/TempHome.h"

#include <string>
#include <vector>

namespace {

constexpr UINT kMainTemplate = 29131;

// Stands in for the main window: records the requests and opens them as the frame does.
class CMainStandIn : public CDialog
{
public:
    CMainStandIn() : CDialog(kMainTemplate) {}
    std::vector<std::pair<std::string, LPARAM>> requests;
    LRESULT OnOpenDocument(WPARAM wParam, LPARAM lParam)
    {
        // Stores the path as a string of its own, so the record does not depend on the pointer
        // once the handler has returned.
        requests.emplace_back(reinterpret_cast<const char*>(wParam), lParam);
        return OnOpenDocumentMessage(wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainStandIn, CDialog)
    ON_MESSAGE(CPM_OPENDOCUMENT, OnOpenDocument)
END_MESSAGE_MAP()

class OpenDocumentTest : public TempHomeTest
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        DialogTemplate t;
        t.id = kMainTemplate;
        t.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
        t.cx = 100;
        t.cy = 60;
        RegisterDialogTemplate(t);
    }
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests());
        // Answers 0, a successful start. The recorder holds a pointer to the fixture and must be
        // removed before the fixture is gone.
        SetProcessStarterForTesting([this](const std::vector<std::string>& argv) {
            m_started.push_back(argv);
            return 0;
        });
    }
    void TearDown() override
    {
        // Requests still waiting are handled first, while the recorder is in place; after the
        // reset they could start a real program.
        PumpGuiEvents();
        SetOpenDocumentWindow(nullptr);
        SetProcessStarterForTesting(nullptr);
        TempHomeTest::TearDown();
    }
    std::vector<std::vector<std::string>> m_started;
};

TEST_F(OpenDocumentTest, DeferredRequestReachesTheMainWindowWithItsOwnCopyOfThePath)
{
    WriteFile("Bokslut 2013.pdf", "%PDF");
    CMainStandIn main;
    ASSERT_TRUE(main.Create(kMainTemplate));
    SetOpenDocumentWindow(main.m_hWnd);

    {
        CString path(Path("Bokslut 2013.pdf").c_str());
        EXPECT_TRUE(OpenFolderWindow(path, true, true));
    } // the caller's text is gone before the window handles the request
    EXPECT_TRUE(main.requests.empty());
    EXPECT_TRUE(m_started.empty());
    // Handles the posted request; until here neither the window nor the starter has seen it.
    PumpGuiEvents();
    ASSERT_EQ(main.requests.size(), 1u);
    EXPECT_EQ(main.requests[0].first, Path("Bokslut 2013.pdf"));
    EXPECT_EQ(main.requests[0].second, 1);
    EXPECT_EQ(m_started, (std::vector<std::vector<std::string>>{{"xdg-open", Path("Bokslut 2013.pdf")}}));

    // Only the text travelling inside the event may carry the request.
    EXPECT_FALSE(main.PostMessage(CPM_OPENDOCUMENT, 0, 0));
    main.DestroyWindow();
}

TEST_F(OpenDocumentTest, RequestIsOpenedAtOnceWhenTheMainWindowIsGone)
{
    WriteFile("a.pdf", "%PDF");
    HWND gone = nullptr;
    {
        CMainStandIn main;
        ASSERT_TRUE(main.Create(kMainTemplate));
        // Keeps the handle past the window's life, to be set as the target below.
        gone = main.m_hWnd;
        main.DestroyWindow();
    }
    PumpGuiEvents();
    SetOpenDocumentWindow(gone);
    // No events are pumped before the next check, so the start must happen inside this call and
    // not through a posted request.
    EXPECT_TRUE(OpenFolderWindow(Path("a.pdf").c_str(), false, true));
    EXPECT_EQ(m_started, (std::vector<std::vector<std::string>>{{"xdg-open", Path("a.pdf")}}));
}

} // namespace
