#pragma once

// A page view of the main window opened in a test MDI frame from its own document template,
// with the framework's runtime reset around it; the path of a page and a command-update object
// that records what the rule answered.

#include "AppTestSupport.h"

#include "app/AppRuntime.h"
#include "app/PMDIChildWnd.h"
#include "app/StartupRegistry.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/DialogTestDriver.h"
#include "system/AppSupport.h"
#include "values/IntPairRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

inline CIntPairRecord PagePath(int group, int page)
{
    CIntPairRecord path;
    path.words[0] = group;
    path.words[1] = page;
    path.words[2] = -1;
    return path;
}

class CRecordingCmdUI : public CCmdUI
{
public:
    void Enable(BOOL on) override { enabled = on != FALSE; }
    void SetCheck(int check) override { checked = check; }
    bool enabled = false;
    int checked = -1;
};

template <class View>
class CPageViewHarness
{
public:
    // The dialog templates of the test (UTF-8) for the scope; false without a display.
    bool Start(const char8_t* templates)
    {
        m_scope = std::make_unique<CDialogTestScope>(templates);
        if (!m_scope->ok || !m_frame.Frame())
            return false;
        m_dpi[0] = ScreenDpiX;
        m_dpi[1] = ScreenDpiY;
        ScreenDpiX = ScreenDpiY = 96;
        GetStartupRegistry().Reset();
        return true;
    }
    // Opens the view's document; the view, or null.
    View* Open(const CRuntimeClass* viewClass)
    {
        m_template = std::make_unique<CMultiDocTemplate>(2, RUNTIME_CLASS(CDialogDoc), RUNTIME_CLASS(CPMDIChildWnd),
                                                         viewClass);
        CDocument* document = m_template->OpenDocumentFile(nullptr, TRUE);
        if (!document || document->GetViews().empty())
            return nullptr;
        PumpGuiEvents();
        return static_cast<View*>(document->GetViews().front());
    }
    void Stop()
    {
        if (m_template)
            m_template->CloseAllDocuments(TRUE);
        PumpGuiEvents();
        m_template.reset();
        GetStartupRegistry().Reset();
        ResetAppRuntime();
        m_scope.reset();
        ScreenDpiX = m_dpi[0];
        ScreenDpiY = m_dpi[1];
    }
    bool Update(CWnd* target, UINT id)
    {
        CRecordingCmdUI ui;
        ui.m_nID = id;
        ui.DoUpdate(target, FALSE);
        return ui.enabled;
    }
    // The window's picture in the test program's folder.
    void Screenshot(CWnd& window, const char* name)
    {
        window.RedrawWindow();
        PumpGuiEvents();
        CDialogDriver driver(window);
        const std::string path = std::string(GetTestProgramFolder().GetString()) + "/" + name;
        ASSERT_TRUE(driver.SaveScreenshot(path.c_str()));
    }
    CMDIFrameWnd* Frame() { return m_frame.Frame(); }

private:
    std::unique_ptr<CDialogTestScope> m_scope;
    CTestMDIFrame m_frame{1000, 700};
    CRecordingHost m_host;
    std::unique_ptr<CMultiDocTemplate> m_template;
    int m_dpi[2] = {96, 96};
};
