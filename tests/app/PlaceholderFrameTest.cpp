/*
 * Opens the program's main window, checks that it is registered and has Swedish menus, then closes
 * it and makes sure that it is gone.
 */
#include "app/PlaceholderFrame.h"
#include "platform/gui/SystemInfo.h"
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/menu.h>

#include "WxEnvironment.h"

namespace {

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
    ASSERT_TRUE(WxStarted()) << "no display: run under xvfb-run";
    CreateMainWindow();
    wxTheApp->Yield(true);

    wxTopLevelWindow* frame = FindFrameTitled("Ardeno");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(AfxGetMainWnd(), nullptr);
    EXPECT_EQ(AfxGetMainWnd()->GetWx(), frame);
    auto* bar = static_cast<wxFrame*>(frame)->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetMenuLabelText(0), wxString::FromUTF8("Arkiv"));
    // FromUTF8 needs UTF-8, so a label with a letter outside ASCII is converted from the ANSI code
    // page first; "Arkiv" needs no conversion.
    EXPECT_EQ(bar->GetMenuLabelText(bar->GetMenuCount() - 1), wxString::FromUTF8(AnsiToUtf8("Hjälp").c_str()));

    EXPECT_TRUE(frame->Close(true));
    // Destroy only queues a top-level window for deletion. The idle processing below carries it
    // out, so the title is searched for after that.
    frame->Destroy();
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
    EXPECT_EQ(FindFrameTitled("Ardeno"), nullptr);
}
