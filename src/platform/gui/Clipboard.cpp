#include "platform/gui/Clipboard.h"

#include "platform/gui/WndImpl.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace {

bool g_open = false;

} // namespace

BOOL OpenClipboard(HWND)
{
    if (g_open || !wxTheClipboard)
        return FALSE;
    g_open = true;
    return TRUE;
}

BOOL CloseClipboard()
{
    bool was = g_open;
    g_open = false;
    return was;
}

BOOL EmptyClipboard()
{
    if (!wxTheClipboard || !wxTheClipboard->Open())
        return FALSE;
    wxTheClipboard->Clear();
    wxTheClipboard->Close();
    return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    if (format != CF_TEXT || !wxTheClipboard || !wxTheClipboard->Open())
        return FALSE;
    bool ok = wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT);
    wxTheClipboard->Close();
    return ok;
}

BOOL SetClipboardData(UINT format, const CString& text)
{
    if (format != CF_TEXT || !wxTheClipboard || !wxTheClipboard->Open())
        return FALSE;
    CString lf(text);
    lf.Replace("\r\n", "\n");
    bool ok = wxTheClipboard->SetData(new wxTextDataObject(ToWx(lf)));
    wxTheClipboard->Flush();
    wxTheClipboard->Close();
    return ok;
}

BOOL GetClipboardData(UINT format, CString& text)
{
    text.Empty();
    if (format != CF_TEXT || !wxTheClipboard || !wxTheClipboard->Open())
        return FALSE;
    wxTextDataObject data;
    bool ok = wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    if (!ok)
        return FALSE;
    text = FromWx(data.GetText());
    text.Replace("\r\n", "\n");
    text.Replace("\n", "\r\n");
    return TRUE;
}
