#include "app/PlaceholderFrame.h"
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/menu.h>

namespace {

struct WxRun
{
    WxRun()
    {
        int argc = 1;
        static char name[] = "test_app";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp);
        ok = wxEntryStart(argc, argv);
        if (ok && wxTheApp)
            wxTheApp->CallOnInit();
    }
    ~WxRun()
    {
        if (ok)
            wxEntryCleanup();
    }
    bool ok = false;
};

wxTopLevelWindow* FindFrameTitled(const wxString& title)
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* tl = dynamic_cast<wxTopLevelWindow*>(w); tl && tl->GetTitle() == title)
            return tl;
    return nullptr;
}

} // namespace

TEST(MainWindow, OpensWithSwedishMenusAndCloses)
{
    WxRun wx;
    ASSERT_TRUE(wx.ok) << "no display: run under xvfb-run";
    CreateMainWindow();
    wxTheApp->Yield(true);

    wxTopLevelWindow* frame = FindFrameTitled("Ardeno");
    ASSERT_NE(frame, nullptr);
    auto* bar = static_cast<wxFrame*>(frame)->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetMenuLabelText(0), wxString::FromUTF8("Arkiv"));
    EXPECT_EQ(bar->GetMenuLabelText(bar->GetMenuCount() - 1), wxString::FromUTF8(AnsiToUtf8("Hjälp").c_str()));

    EXPECT_TRUE(frame->Close(true));
    frame->Destroy();
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
    EXPECT_EQ(FindFrameTitled("Ardeno"), nullptr);
}
