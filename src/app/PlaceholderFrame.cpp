/*
 * Builds a top-level wx frame with its menu bar and status bar, then registers it as the main
 * window before showing it.
 */
#include "app/PlaceholderFrame.h"

#include "platform/gui/SystemInfo.h"
#include "platform/gui/WxText.h"

#include <wx/menu.h>

CPlaceholderFrame::CPlaceholderFrame()
    : wxFrame(nullptr, wxID_ANY, ToWx("Ardeno"), wxDefaultPosition, wxSize(1024, 720))
{
    auto* bar = new wxMenuBar;
    auto* arkiv = new wxMenu;
    arkiv->Append(wxID_OPEN, ToWx("&Öppna bokslut..."));
    arkiv->AppendSeparator();
    arkiv->Append(wxID_EXIT, ToWx("&Avsluta"));
    bar->Append(arkiv, ToWx("&Arkiv"));
    bar->Append(new wxMenu, ToWx("&Redigera"));
    bar->Append(new wxMenu, ToWx("&Visa"));
    bar->Append(new wxMenu, ToWx("&Bokslut"));
    bar->Append(new wxMenu, ToWx("&Fönster"));
    auto* hjalp = new wxMenu;
    hjalp->Append(wxID_ABOUT, ToWx("&Om Ardeno..."));
    bar->Append(hjalp, ToWx("&Hjälp"));
    // From here the frame owns the bar, and the bar owns the menus appended to it, so none of them
    // is deleted here.
    SetMenuBar(bar);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, wxID_EXIT);
    CreateStatusBar();
}

CPlaceholderFrame* CreateMainWindow()
{
    // Allocated with new because wxWidgets deletes a top-level frame itself after it closes; it
    // must not live on the stack.
    auto* frame = new CPlaceholderFrame;
    // Registered as the program's main window, so that dialogs and menus can reach it.
    SetMainWindow(CWnd::FromHandle(RegisterTopLevelWindow(frame)));
    frame->Show();
    return frame;
}
