/*
 * Sets up and tears down the global GUI and application state that tests of windows and dialogs
 * run against. A frame, a recording host and a dialog scope each install something in their
 * constructor and undo it in their destructor, so they should be nested and destroyed in reverse
 * order. Without a GUI no constructor fails loudly: the frame pointer stays unset or the scope
 * reports an error, and the test has to check that before going on.
 */
#include "AppTestSupport.h"

#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/SystemInfo.h"
#include "app/AppRuntime.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PDialog.h"

#include <algorithm>

// Takes over the passed frame, which is deleted if the GUI cannot start; null means a plain
// CMDIFrameWnd is made.
CTestMDIFrame::CTestMDIFrame(int width, int height, CMDIFrameWnd* frame)
{
    if (!StartGuiForTests())
    {
        delete frame;
        return;
    }
    m_frame = frame ? frame : new CMDIFrameWnd;
    if (!m_frame->Create(nullptr, "Ardeno", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, width, height)))
    {
        if (!m_frame->m_hWnd)
            delete m_frame;
        m_frame = nullptr;
        return;
    }
    m_previousMain = AfxGetMainWnd();
    SetMainWindow(m_frame);
}

CTestMDIFrame::~CTestMDIFrame()
{
    if (!m_frame)
        return;
    // The earlier main window is put back first, so the global never points at a destroyed frame.
    SetMainWindow(m_previousMain);
    if (m_frame->m_hWnd)
        m_frame->DestroyWindow();
    PumpGuiEvents();
}

CRecordingHost::CRecordingHost()
{
    m_previous = SetFrameworkHost(this);
}

CRecordingHost::~CRecordingHost()
{
    SetFrameworkHost(m_previous);
}

int CRecordingHost::Count(const std::string& call) const
{
    // Matches the whole recorded string, arguments included: ShowPanel(2, TRUE, 0) counts under
    // "ShowPanel 2 1 0", not under "ShowPanel".
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void CRecordingHost::ResetNavigatorSelection()
{
    calls.push_back("ResetNavigatorSelection");
}

BOOL CRecordingHost::ShowPanel(int navigatorNumber, BOOL show, int viewIndex)
{
    calls.push_back("ShowPanel " + std::to_string(navigatorNumber) + " " + std::to_string(show) + " " +
                    std::to_string(viewIndex));
    return TRUE;
}

BOOL CRecordingHost::SelectPageInPanel(int navigatorNumber, const char* pagePath, BOOL open)
{
    // A null path is recorded as empty text, which leaves two spaces before the open flag.
    calls.push_back("SelectPageInPanel " + std::to_string(navigatorNumber) + " " + (pagePath ? pagePath : "") + " " +
                    std::to_string(open));
    return FALSE;
}

void CRecordingHost::CancelNavigatorShowDelay()
{
    calls.push_back("CancelNavigatorShowDelay");
}

void CRecordingHost::ClearNavigationLock()
{
    calls.push_back("ClearNavigationLock");
}

void CRecordingHost::PostNavigatorVisibilityCheck()
{
    calls.push_back("PostNavigatorVisibilityCheck");
}

void CRecordingHost::Help(DWORD data, UINT command)
{
    calls.push_back("Help " + std::to_string(data) + " " + std::to_string(command));
}

CDialogTestScope::CDialogTestScope(const char8_t* templates)
{
    if (!StartGuiForTests())
    {
        error = "no display";
        return;
    }
    ResetAppRuntime();
    ResetDialogLibrary();
    SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
    std::vector<DialogTemplate> parsed;
    if (!ParseDialogTemplates(reinterpret_cast<const char*>(templates), parsed, error))
        return;
    for (const DialogTemplate& t : parsed)
    {
        RegisterDialogTemplate(t);
        // Remembered so that the destructor unregisters just the templates this scope added.
        m_ids.push_back(t.id);
    }
    ok = true;
}

CDialogTestScope::~CDialogTestScope()
{
    // Pending events are handled while the templates are still registered.
    PumpGuiEvents();
    for (unsigned id : m_ids)
        UnregisterDialogTemplate(id);
    ResetAppRuntime();
    ResetDialogLibrary();
}
