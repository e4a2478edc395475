#include "app/PlaceholderFrame.h"

#include "platform/text/CodePage.h"

#include <wx/menu.h>

namespace {

wxString Wx(const char* ansi)
{
    return wxString::FromUTF8(AnsiToUtf8(ansi).c_str());
}

} // namespace

CPlaceholderFrame::CPlaceholderFrame()
    : wxFrame(nullptr, wxID_ANY, Wx("Ardeno"), wxDefaultPosition, wxSize(1024, 720))
{
    auto* bar = new wxMenuBar;
    auto* arkiv = new wxMenu;
    arkiv->Append(wxID_OPEN, Wx("&Öppna bokslut..."));
    arkiv->AppendSeparator();
    arkiv->Append(wxID_EXIT, Wx("&Avsluta"));
    bar->Append(arkiv, Wx("&Arkiv"));
    bar->Append(new wxMenu, Wx("&Redigera"));
    bar->Append(new wxMenu, Wx("&Visa"));
    bar->Append(new wxMenu, Wx("&Bokslut"));
    bar->Append(new wxMenu, Wx("&Fönster"));
    auto* hjalp = new wxMenu;
    hjalp->Append(wxID_ABOUT, Wx("&Om Ardeno..."));
    bar->Append(hjalp, Wx("&Hjälp"));
    SetMenuBar(bar);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, wxID_EXIT);
    CreateStatusBar();
}

CPlaceholderFrame* CreateMainWindow()
{
    auto* frame = new CPlaceholderFrame;
    frame->Show();
    return frame;
}
