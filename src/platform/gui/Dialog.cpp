#include "platform/gui/Dialog.h"

#include "platform/gui/CmdUI.h"
#include "platform/gui/ControlBehaviour.h"
#include "platform/gui/Controls.h"
#include "platform/gui/CtlColor.h"
#include "platform/gui/WindowObserver.h"
#include "platform/gui/WndImpl.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/panel.h>
#include <wx/popupwin.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

std::function<void(CDialog&)>& ModalHook()
{
    static std::function<void(CDialog&)> hook;
    return hook;
}

std::map<unsigned, DialogTemplate>& RegisteredTemplates()
{
    static std::map<unsigned, DialogTemplate> t;
    return t;
}

std::map<unsigned, DialogTemplate>& BuiltInTemplates()
{
    static std::map<unsigned, DialogTemplate> t = [] {
        std::map<unsigned, DialogTemplate> m;
        int count = 0;
        const DialogTemplateDef* defs = GetBuiltInDialogTemplates(&count);
        for (int i = 0; i < count; ++i)
        {
            const DialogTemplateDef& d = defs[i];
            DialogTemplate t;
            t.id = d.id;
            t.caption = d.caption;
            t.style = d.style;
            t.exStyle = d.exStyle;
            t.pointSize = d.pointSize;
            t.faceName = d.faceName;
            t.x = d.x;
            t.y = d.y;
            t.cx = d.cx;
            t.cy = d.cy;
            for (int k = 0; k < d.itemCount; ++k)
            {
                const DialogItemDef& it = d.items[k];
                t.items.push_back(DialogItemTemplate{it.className, it.id, it.text, it.style, it.exStyle, it.x, it.y, it.cx, it.cy});
            }
            m.emplace(t.id, std::move(t));
        }
        return m;
    }();
    return t;
}

DWORD StyleOf(HWND control)
{
    CWnd* w = CWnd::FromHandle(control);
    return w ? w->GetStyle() : 0;
}

bool IsRadioButton(HWND control)
{
    WndData* d = FindWndData(control);
    return d && d->kind == WndKind::RadioButton;
}

bool IsStop(HWND control)
{
    return ::IsWindowVisible(control) && ::IsWindowEnabled(control);
}

// The tab stops of a dialog in the order of its template, as the keyboard walks them: each
// control with WS_TABSTOP that is shown and enabled, and each group of radio buttons once, at
// its checked button (or its first stop when none is checked). Each stop keeps the range of
// the dialog's children it stands for.
struct TabStop
{
    HWND control;
    size_t first, last;
};

std::vector<TabStop> DialogTabStops(const std::vector<HWND>& children)
{
    std::vector<TabStop> stops;
    for (size_t i = 0; i < children.size(); ++i)
    {
        HWND c = children[i];
        if (!IsRadioButton(c))
        {
            if ((StyleOf(c) & WS_TABSTOP) && IsStop(c))
                stops.push_back({c, i, i});
            continue;
        }
        // The group runs to the next control that starts a group or is no radio button.
        size_t end = i + 1;
        while (end < children.size() && IsRadioButton(children[end]) &&
               !(StyleOf(children[end]) & WS_GROUP))
            ++end;
        HWND chosen = nullptr;
        for (size_t k = i; k < end && !chosen; ++k)
            if (IsStop(children[k]) && ::SendMessage(children[k], BM_GETCHECK, 0, 0) == BST_CHECKED)
                chosen = children[k];
        for (size_t k = i; k < end && !chosen; ++k)
            if (IsStop(children[k]) && (StyleOf(children[k]) & WS_TABSTOP))
                chosen = children[k];
        if (chosen)
            stops.push_back({chosen, i, end - 1});
        i = end - 1;
    }
    return stops;
}

// The tab stops of a dialog and of the dialogs inside it: a page shown in a container takes
// part in the container's order with its own controls, in its place among the container's
// children, as a control parent does. flat holds every control walked, the stops index it.
void CollectTabStops(HWND dialog, std::vector<HWND>& flat, std::vector<TabStop>& stops)
{
    std::vector<HWND> run;
    auto flush = [&] {
        const size_t base = flat.size();
        for (const TabStop& stop : DialogTabStops(run))
            stops.push_back({stop.control, stop.first + base, stop.last + base});
        flat.insert(flat.end(), run.begin(), run.end());
        run.clear();
    };
    CWnd* owner = CWnd::FromHandle(dialog);
    if (!owner)
        return;
    for (CWnd* c = owner->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
    {
        WndData* d = FindWndData(c->m_hWnd);
        if (d && d->kind == WndKind::Dialog)
        {
            flush();
            if (IsStop(c->m_hWnd))
                CollectTabStops(c->m_hWnd, flat, stops);
            continue;
        }
        run.push_back(c->m_hWnd);
    }
    flush();
}

// Tab and Shift+Tab in a dialog: the focus moves to the next (previous) tab stop of the
// template, as the dialog keyboard does; the toolkit's own focus chain knows neither WS_TABSTOP
// nor radio groups, and the key never leaves the dialog. False when the control with the focus
// wants the key itself.
bool MoveToNextTabStop(HWND dialog, bool backward)
{
    HWND focus = ::GetFocus();
    // The control is the child of the dialog nearest to the focus (a page's field, not the page).
    HWND control = focus;
    while (control && control != dialog)
    {
        HWND parent = ::GetParent(control);
        WndData* p = parent ? FindWndData(parent) : nullptr;
        if (p && p->kind == WndKind::Dialog)
            break;
        control = parent;
    }
    bool inside = false;
    for (HWND h = control; h && !inside; h = ::GetParent(h))
        inside = h == dialog;
    // The focus in none of the dialog's controls (the dialog itself holds it, nothing does, or a
    // window behind it is named): Tab starts at the first stop, Shift+Tab at the last.
    const bool outside = !inside || control == dialog;
    // A multi-line edit wants every key, yet inside a dialog it hands Tab on to the dialog (the
    // fields made multi-line so that Enter moves on are such edits); a control that asks for
    // Tab itself keeps it.
    if (!outside)
    {
        const LRESULT code = ::SendMessage(control, WM_GETDLGCODE, VK_TAB, 0);
        const WndData* controlData = FindWndData(control);
        const bool edit = controlData && controlData->kind == WndKind::Edit;
        if ((code & DLGC_WANTTAB) || ((code & DLGC_WANTALLKEYS) && !edit))
            return false;
    }
    std::vector<HWND> children;
    std::vector<TabStop> stops;
    CollectTabStops(dialog, children, stops);
    if (stops.empty())
        return true;
    if (outside)
    {
        const TabStop& first = backward ? stops.back() : stops.front();
        ::SendMessage(::GetParent(first.control), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first.control), TRUE);
        return true;
    }
    const auto at = std::find(children.begin(), children.end(), control);
    if (at == children.end())
        return false;
    const size_t index = static_cast<size_t>(at - children.begin());
    const TabStop* next = nullptr;
    if (!backward)
    {
        for (const TabStop& stop : stops)
            if (stop.first > index)
            {
                next = &stop;
                break;
            }
        if (!next)
            next = &stops.front();
    }
    else
    {
        for (auto it = stops.rbegin(); it != stops.rend(); ++it)
            if (it->last < index)
            {
                next = &*it;
                break;
            }
        if (!next)
            next = &stops.back();
    }
    if (next->control == control)
        return true;
    ::SendMessage(::GetParent(next->control), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next->control), TRUE);
    // An edit reached by the keyboard shows its whole text selected.
    if (WndData* d = FindWndData(next->control); d && d->kind == WndKind::Edit && !(d->style & ES_MULTILINE))
        ::SendMessage(next->control, EM_SETSEL, 0, -1);
    return true;
}

// A drop-down closes from its own click: the toolkit deletes a popup at once, inside the mouse
// handler that is still running, so its deletion waits for the loop to be idle again.
class CDialogPopup : public wxPopupWindow
{
public:
    explicit CDialogPopup(wxWindow* owner) : wxPopupWindow(owner, wxBORDER_SIMPLE) {}
    bool Destroy() override
    {
        if (!wxTheApp)
            return wxPopupWindow::Destroy();
        Hide();
        if (!wxTheApp->IsScheduledForDestruction(this))
            wxTheApp->ScheduleForDestruction(this);
        return true;
    }
};

// The keys the toolkit delivers to a drop-down go to the window it drops down from: the
// drop-down never holds the keyboard, and the field under it, which does, steps through its
// rows, takes one with Return and closes it with Escape. Without this the toolkit gives them
// to the drop-down's own (empty) focus chain, where they are lost.
gboolean ForwardPopupKey(GtkWidget* popup, GdkEventKey* event, gpointer)
{
    wxWindow* focus = wxWindow::FindFocus();
    if (!focus)
        return FALSE;
    wxWindow* top = wxGetTopLevelParent(focus);
    for (wxWindow* w = focus; w; w = w->GetParent())
        if (w->GetHandle() == popup)
            return FALSE;
    GtkWidget* target = top ? top->GetHandle() : nullptr;
    if (!target || target == popup || !gtk_widget_get_realized(target))
        return FALSE;
    GdkEvent* copy = gdk_event_copy(reinterpret_cast<GdkEvent*>(event));
    if (copy->key.window)
        g_object_unref(copy->key.window);
    copy->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(target)));
    gtk_widget_event(target, copy);
    gdk_event_free(copy);
    return TRUE;
}

wxFont DialogFont(const DialogTemplate& t)
{
    return wxFont(wxFontInfo(static_cast<double>(t.pointSize)).FaceName(ToWx(MapDialogFontFace(t.faceName))));
}

} // namespace

const DialogTemplate* FindDialogTemplate(unsigned id)
{
    auto& r = RegisteredTemplates();
    if (auto it = r.find(id); it != r.end())
        return &it->second;
    auto& b = BuiltInTemplates();
    if (auto it = b.find(id); it != b.end())
        return &it->second;
    return nullptr;
}

void RegisterDialogTemplate(const DialogTemplate& dialogTemplate)
{
    RegisteredTemplates()[dialogTemplate.id] = dialogTemplate;
}

void UnregisterDialogTemplate(unsigned id)
{
    RegisteredTemplates().erase(id);
}

CString MapDialogFontFace(const CString& faceName)
{
    static const char* const sans[] = {"MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "Tahoma", "Arial", "Microsoft Sans Serif"};
    for (const char* s : sans)
        if (faceName.CompareNoCase(s) == 0)
            return "Liberation Sans";
    if (faceName.CompareNoCase("Times New Roman") == 0)
        return "Liberation Serif";
    if (faceName.CompareNoCase("Courier New") == 0 || faceName.CompareNoCase("Courier") == 0)
        return "Liberation Mono";
    return faceName;
}

void SetModalDialogHook(std::function<void(CDialog&)> hook)
{
    ModalHook() = std::move(hook);
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog()
{
    if (IsWindow())
        DestroyWindow();
}

BOOL CDialog::CreateIndirect(const DialogTemplate& t, CWnd* parent)
{
    if (m_hWnd)
        return FALSE;
    if (!m_nIDTemplate)
        m_nIDTemplate = t.id;
    WndData* parentData = parent ? FindWndData(parent->m_hWnd) : nullptr;
    wxWindow* parentWx = parentData ? ContainerWx(*parentData) : (parent ? parent->GetWx() : nullptr);
    bool child = (t.style & WS_CHILD) != 0;
    if (child && !parentWx)
        return FALSE;
    CRect px = DialogUnitsToPixels(t.x, t.y, t.cx, t.cy);
    wxWindow* w = nullptr;
    if (child)
    {
        w = new wxPanel(parentWx, wxID_ANY, wxPoint(px.left, px.top), wxSize(px.Width(), px.Height()),
                        wxTAB_TRAVERSAL | wxBORDER_NONE);
        if (!(t.style & WS_VISIBLE))
            w->Hide();
    }
    else if (IsPopupTemplateStyle(t.style))
    {
        // A bordered popup without caption (a drop-down): a window of its own placed in screen
        // coordinates that never takes the keyboard focus, so the field under it keeps it.
        wxWindow* owner = parentWx ? wxGetTopLevelParent(parentWx) : nullptr;
        auto* popup = new CDialogPopup(owner);
        popup->SetClientSize(px.Width(), px.Height());
        // A window group of its own: the grab of a modal dialog the field lies in holds only
        // the windows of its group, so that the mouse reaches the drop-down's rows too.
        if (GtkWidget* widget = popup->GetHandle(); widget && GTK_IS_WINDOW(widget))
        {
            GtkWindowGroup* group = gtk_window_group_new();
            gtk_window_group_add_window(group, GTK_WINDOW(widget));
            g_object_unref(group);
            g_signal_connect(widget, "key-press-event", G_CALLBACK(ForwardPopupKey), nullptr);
            g_signal_connect(widget, "key-release-event", G_CALLBACK(ForwardPopupKey), nullptr);
        }
        w = popup;
    }
    else
    {
        long s = 0;
        if ((t.style & WS_CAPTION) == WS_CAPTION)
            s |= wxCAPTION;
        if (t.style & WS_SYSMENU)
            s |= wxSYSTEM_MENU | wxCLOSE_BOX;
        if (t.style & WS_THICKFRAME)
            s |= wxRESIZE_BORDER;
        if (t.style & WS_MINIMIZEBOX)
            s |= wxMINIMIZE_BOX;
        if (t.style & WS_MAXIMIZEBOX && (t.style & WS_CAPTION))
            s |= wxMAXIMIZE_BOX;
        if (!parentWx)
            s |= wxDIALOG_NO_PARENT;
        auto* dlg = new wxDialog(parentWx, wxID_ANY, ToWx(t.caption), wxDefaultPosition, wxDefaultSize, s);
        dlg->SetEscapeId(wxID_NONE);
        dlg->SetClientSize(px.Width(), px.Height());
        w = dlg;
    }
    w->SetFont(DialogFont(t));
    WndData& d = RegisterWindow(w, WndKind::Dialog, WC_DIALOG, 0, t.style, t.exStyle);
    if (child)
        d.text = t.caption;
    if (!child && IsPopupTemplateStyle(t.style))
        NotePopupWindowCreated(d);
    CreateInnerPanel(d);
    d.inner->SetFont(DialogFont(t));
    AttachNew(d.hwnd);
    HWND self = d.hwnd;
    EnsureIdleCommandUpdate();
    SendMessage(WM_CREATE, 0, 0);
    if (!::IsWindow(self))
        return FALSE;
    if (!child)
    {
        w->Bind(wxEVT_CHAR_HOOK, [self](wxKeyEvent& e) {
            SyncModifierKeys(e.RawControlDown(), e.ShiftDown(), e.AltDown());
            UINT vk = VirtualKeyFromWx(e.GetKeyCode());
            if (vk && DialogKeyDown(self, vk))
                return;
            if (vk == VK_TAB && !e.ControlDown() && !e.AltDown() && ::IsWindow(self) &&
                MoveToNextTabStop(self, e.ShiftDown()))
                return;
            e.Skip();
        });
    }

    wxFont font = DialogFont(t);
    bool haveDefault = false;
    for (const DialogItemTemplate& item : t.items)
    {
        CRect r = DialogUnitsToPixels(item.x, item.y, item.cx, item.cy);
        WindowClassFactory factory = nullptr;
        bool registered = FindRegisteredWindowClass(item.className, &factory);
        WndKind kind = WndKind::Generic;
        wxWindow* cw = CreateWxForClass(registered ? "" : item.className.GetString(), item.text, item.style | WS_CHILD,
                                        item.exStyle, r, d.inner, kind);
        if (!cw)
            continue;
        cw->SetFont(font);
        // The three-dimensional dialog look: bordered edits and list boxes get a client edge.
        DWORD exStyle = item.exStyle;
        if ((item.style & WS_BORDER) && (kind == WndKind::Edit || kind == WndKind::ListBox))
            exStyle |= WS_EX_CLIENTEDGE;
        WndData& cd = RegisterWindow(cw, kind, item.className, item.id, item.style, exStyle);
        if (kind == WndKind::Generic || kind == WndKind::OwnerDrawButton)
            cd.text = item.text;
        if (kind == WndKind::Combo || kind == WndKind::ComboList)
            cd.droppedHeight = r.Height();
        if (registered)
        {
            cd.own.reset(factory());
        }
        else
            cd.own = MakeLayerObject(kind);
        cd.own->m_hWnd = cd.hwnd;
        cd.wnd = cd.own.get();
        if (kind == WndKind::PushButton && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && !haveDefault)
        {
            d.defId = item.id;
            haveDefault = true;
        }
        if (registered)
            ::SendMessage(cd.hwnd, WM_CREATE, 0, 0);
    }
    return TRUE;
}

namespace {

// A modeless dialog that a running modal dialog opens (a list's search box) is that dialog's
// own window and takes the keyboard and the mouse, as the modal dialog's controls do. The
// toolkit's grab of the modal dialog holds only the windows of its group, so the new window
// gets a group of its own; otherwise its keys would reach the modal dialog under it.
void TakeOutOfOwnersModalGrab(wxWindow* w)
{
    auto* dialog = dynamic_cast<wxDialog*>(w);
    wxWindow* owner = dialog && dialog->GetParent() ? wxGetTopLevelParent(dialog->GetParent()) : nullptr;
    auto* modal = dynamic_cast<wxDialog*>(owner);
    if (!modal || !modal->IsModal())
        return;
    if (GtkWidget* widget = dialog->GetHandle(); widget && GTK_IS_WINDOW(widget))
    {
        GtkWindowGroup* group = gtk_window_group_new();
        gtk_window_group_add_window(group, GTK_WINDOW(widget));
        g_object_unref(group);
    }
}

} // namespace

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    m_nIDTemplate = templateId;
    m_pParentWnd = parent;
    const DialogTemplate* t = FindDialogTemplate(templateId);
    if (!t || !CreateIndirect(*t, parent))
        return FALSE;
    TakeOutOfOwnersModalGrab(GetWx());
    NotifyDialogInit(m_hWnd);
    SendMessage(WM_INITDIALOG, 0, 0);
    if (IsWindow() && (t->style & WS_VISIBLE))
        ShowWindow(SW_SHOW);
    return IsWindow();
}

INT_PTR CDialog::DoModal()
{
    m_modalResult = -1;
    m_endPending = false;
    m_endRequested = false;
    if (!m_hWnd)
    {
        const DialogTemplate* t = FindDialogTemplate(m_nIDTemplate);
        if (!t || (t->style & WS_CHILD) || !CreateIndirect(*t, m_pParentWnd))
            return -1;
    }
    auto* dlg = dynamic_cast<wxDialog*>(GetWx());
    if (!dlg)
        return -1;
    NotifyDialogInit(m_hWnd);
    SendMessage(WM_INITDIALOG, 0, 0);
    if (!m_endPending && IsWindow())
    {
        m_inModal = true;
        HWND self = m_hWnd;
        if (ModalHook() && wxTheApp)
            wxTheApp->CallAfter([self] {
                auto* d = dynamic_cast<CDialog*>(CWnd::FromHandle(self));
                if (d && d->IsRunningModal() && ModalHook())
                    ModalHook()(*d);
            });
        dlg->ShowModal();
        m_inModal = false;
    }
    INT_PTR result = m_modalResult;
    if (IsWindow())
        DestroyWindow();
    DestroyWindowsWaitingForModalLoops();
    return result;
}

void CDialog::EndDialog(int result)
{
    m_modalResult = result;
    m_endRequested = true;
    if (m_inModal)
    {
        if (auto* dlg = dynamic_cast<wxDialog*>(GetWx()); dlg && dlg->IsModal())
            dlg->EndModal(result);
    }
    else
    {
        // Inside OnInitDialog the modal loop then does not start; a modeless dialog hides.
        m_endPending = true;
        if (IsWindowVisible())
            ShowWindow(SW_HIDE);
    }
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    HWND self = m_hWnd;
    BOOL setFocus = OnInitDialog();
    // The controls now have the objects the dialog gave them: they are asked their colours.
    if (::IsWindow(self))
        PushColoursOfTree(self);
    if (setFocus && IsWindow())
    {
        for (CWnd* c = GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
        {
            DWORD s = c->GetStyle();
            if ((s & WS_TABSTOP) && (s & WS_VISIBLE) && !(s & WS_DISABLED))
            {
                c->SetFocus();
                break;
            }
        }
    }
    return setFocus;
}

BOOL CDialog::OnInitDialog()
{
    return TRUE;
}

void CDialog::OnOK()
{
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (control)
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), TRUE);
}
