/*
 * Places a wxWebView in a child window that takes over a dialog control's position, and turns its
 * events into calls on the dialog, which may refuse navigation, and on the owner, which hears of
 * progress, completion and errors. CreateInPlaceOf builds the window and the view, then Hook
 * connects the handlers. The view's event handlers share a token that is nulled with the object,
 * while the progress signal holds the owner's raw pointer and must be disconnected.
 */
#include "ui/controls/web/PWebBrowser.h"

#include "platform/text/CodePage.h"
#include "ui/dialogs/PDialog.h"

#include <wx/webview.h>
#include <webkit2/webkit2.h>

namespace {

CString ToAnsi(const wxString& text)
{
    return Utf8ToAnsi(text.utf8_string());
}

wxString FromAnsi(const CString& text)
{
    return wxString::FromUTF8(AnsiToUtf8(text.GetString()));
}

WebKitWebView* NativeView(wxWebView* view)
{
    // The cast holds for the WebKitGTK backend, whose native object is a WebKitWebView.
    return view ? static_cast<WebKitWebView*>(view->GetNativeBackend()) : nullptr;
}

void OnEstimatedProgress(GObject* object, GParamSpec*, gpointer data)
{
    auto* owner = static_cast<CPWebBrowserOwner*>(data);
    const double progress = webkit_web_view_get_estimated_load_progress(WEBKIT_WEB_VIEW(object));
    // Progress runs from 0 to 1: 0.456 becomes 46 of 100, the added 0.5 rounding to the nearest.
    if (owner)
        owner->OnBrowserProgressChange(static_cast<long>(progress * 100.0 + 0.5), 100);
}

} // namespace

CPWebBrowser::CPWebBrowser() : m_self(std::make_shared<CPWebBrowser*>(this)) {}

CPWebBrowser::~CPWebBrowser()
{
    // The view may outlive this object inside a window tree that goes later: it no longer
    // reaches this object or its owner.
    *m_self = nullptr;
    if (m_view)
        if (WebKitWebView* native = NativeView(m_view); native && m_progressHandler)
            g_signal_handler_disconnect(native, m_progressHandler);
    // Zeroed so that DestroyWindow below does not disconnect the same handler a second time.
    m_progressHandler = 0;
    if (m_hWnd)
        CPWebBrowser::DestroyWindow();
}

bool CPWebBrowser::CreateInPlaceOf(CPDialog* dialog, UINT itemId, CPWebBrowserOwner* owner)
{
    // Tested while the control still exists, so this failure leaves the dialog as it was; the
    // later ones come after the control is destroyed.
    if (!dialog || !wxWebView::IsBackendAvailable(wxWebViewBackendDefault))
        return false;
    CWnd* item = dialog->GetDlgItem(static_cast<int>(itemId));
    CRect rect(0, 0, 0, 0);
    if (item)
    {
        item->GetWindowRect(&rect);
        // A child window is placed in its parent's client coordinates.
        dialog->ScreenToClient(&rect);
        item->DestroyWindow();
    }
    if (!CWnd::Create(kWebBrowserClassName, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, dialog, itemId))
        return false;
    wxWindow* host = GetWx();
    if (!host)
        return false;
    // Both are set before Hook, which passes the owner's pointer to the progress signal; a later
    // change of m_owner would not reach that signal.
    m_dialog = dialog;
    m_owner = owner;
    m_view = wxWebView::New(host, wxID_ANY, wxWebViewDefaultURLStr, wxPoint(0, 0), host->GetClientSize());
    if (!m_view)
        return false;
    m_view->EnableContextMenu(dialog->AllowBrowserContextMenu());
    host->Bind(wxEVT_SIZE, [token = m_self, host](wxSizeEvent& event) {
        if (CPWebBrowser* self = *token; self && self->m_view)
            self->m_view->SetSize(host->GetClientSize());
        event.Skip();
    });
    Hook();
    return true;
}

void CPWebBrowser::Hook()
{
    std::shared_ptr<CPWebBrowser*> token = m_self;
    m_view->Bind(wxEVT_WEBVIEW_NAVIGATING, [token](wxWebViewEvent& event) {
        CPWebBrowser* self = *token;
        bool cancel = false;
        if (self && self->m_dialog)
            self->m_dialog->OnBrowserBeforeNavigate(ToAnsi(event.GetURL()), &cancel);
        if (cancel)
            event.Veto();
    });
    m_view->Bind(wxEVT_WEBVIEW_NEWWINDOW, [token](wxWebViewEvent& event) {
        CPWebBrowser* self = *token;
        bool cancel = false;
        if (self && self->m_dialog)
            self->m_dialog->OnBrowserNewWindow(&cancel);
        // A new window is never opened inside the program: the page itself goes there unless
        // the dialog refuses it.
        if (self && !cancel && self->m_view)
            self->m_view->LoadURL(event.GetURL());
    });
    m_view->Bind(wxEVT_WEBVIEW_LOADED, [token](wxWebViewEvent&) {
        if (CPWebBrowser* self = *token; self && self->m_owner)
            self->m_owner->OnBrowserDownloadComplete();
    });
    m_view->Bind(wxEVT_WEBVIEW_ERROR, [token](wxWebViewEvent& event) {
        // A load stopped on purpose is no failure.
        if (event.GetInt() == wxWEBVIEW_NAV_ERR_USER_CANCELLED)
            return;
        if (CPWebBrowser* self = *token; self && self->m_owner)
            self->m_owner->OnBrowserNavigateError(ToAnsi(event.GetURL()));
    });
    m_view->Bind(wxEVT_DESTROY, [token](wxWindowDestroyEvent& event) {
        // Destroy events from child windows climb to this handler too, so the sender is compared.
        // When the view dies first, clearing both fields turns later commands into no-ops.
        if (CPWebBrowser* self = *token; self && event.GetEventObject() == self->m_view)
        {
            self->m_view = nullptr;
            self->m_progressHandler = 0;
        }
        event.Skip();
    });
    if (WebKitWebView* native = NativeView(m_view))
        m_progressHandler =
            g_signal_connect(native, "notify::estimated-load-progress", G_CALLBACK(OnEstimatedProgress), m_owner);
}

BOOL CPWebBrowser::DestroyWindow()
{
    if (auto* view = m_view)
    {
        if (WebKitWebView* native = NativeView(view); native && m_progressHandler)
            g_signal_handler_disconnect(native, m_progressHandler);
        m_progressHandler = 0;
        // Cleared before Destroy, so that the destroy handler finds no match and no command
        // reaches a view on its way out.
        m_view = nullptr;
        view->Destroy();
    }
    return CWnd::DestroyWindow();
}

void CPWebBrowser::Navigate(const CString& url)
{
    if (m_view)
        m_view->LoadURL(FromAnsi(url));
}

void CPWebBrowser::Stop()
{
    if (m_view)
        m_view->Stop();
}

void CPWebBrowser::Refresh()
{
    if (m_view)
        m_view->Reload();
}

bool CPWebBrowser::Busy() const
{
    return m_view && m_view->IsBusy();
}

CString CPWebBrowser::GetLocationURL() const
{
    return m_view ? ToAnsi(m_view->GetCurrentURL()) : CString();
}

void CPWebBrowser::ClearCookies()
{
    WebKitWebView* native = NativeView(m_view);
    // Without a view the default context is used, so cookies can be cleared before a page is ever
    // shown.
    WebKitWebContext* context = native ? webkit_web_view_get_context(native) : webkit_web_context_get_default();
    if (!context)
        return;
    // A time span of 0 means cookies of any age. The call is asynchronous and gets no callback
    // here, so cookies may still exist on return.
    if (WebKitWebsiteDataManager* manager = webkit_web_context_get_website_data_manager(context))
        webkit_website_data_manager_clear(manager, WEBKIT_WEBSITE_DATA_COOKIES, 0, nullptr, nullptr, nullptr);
}
