#include "platform/gui/ControlBars.h"

#include "platform/gui/Menu.h"
#include "platform/gui/SystemInfo.h"
#include "platform/gui/WxText.h"
#include "platform/text/StringTable.h"

#include <gtk/gtk.h>
#include <wx/aui/aui.h>
#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

CString LoadResString(UINT id)
{
    const char* s = LookupStringTable(id);
    return CString(s ? s : "");
}

constexpr UINT kSetMessageString = 0x0362;
constexpr UINT kIdleMessage = 57345;

// The status text and the tip of a command: its string before and after "\n".
void SplitPrompt(UINT id, CString& status, CString& tip)
{
    CString text = LoadResString(id);
    int nl = text.Find('\n');
    status = nl < 0 ? text : text.Left(nl);
    tip = nl < 0 ? CString() : text.Mid(nl + 1);
}

GtkToolbar* FindGtkToolbar(GtkWidget* w)
{
    if (!w)
        return nullptr;
    if (GTK_IS_TOOLBAR(w))
        return GTK_TOOLBAR(w);
    if (!GTK_IS_CONTAINER(w))
        return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(w));
    GtkToolbar* found = nullptr;
    for (GList* c = children; c && !found; c = c->next)
        found = FindGtkToolbar(GTK_WIDGET(c->data));
    g_list_free(children);
    return found;
}

GtkToolItem* NthToolItem(wxToolBar* bar, int position)
{
    GtkToolbar* toolbar = bar ? FindGtkToolbar(bar->GetHandle()) : nullptr;
    if (!toolbar || position < 0 || position >= gtk_toolbar_get_n_items(toolbar))
        return nullptr;
    return gtk_toolbar_get_nth_item(toolbar, position);
}

} // namespace

// ---- CToolBar -----------------------------------------------------------------------------------

BOOL CToolBar::CreateEx(CWnd* frame, DWORD ctrlStyle, DWORD style, UINT id)
{
    auto* wxFrameWindow = frame ? dynamic_cast<wxFrame*>(frame->GetWx()) : nullptr;
    if (!wxFrameWindow)
        return FALSE;
    long wxStyle = wxTB_HORIZONTAL | wxBORDER_NONE;
    if (ctrlStyle & TBSTYLE_FLAT)
        wxStyle |= wxTB_FLAT;
    // The desktop's window ids stop at 32767: the bar's id stays ours.
    (void)id;
    m_bar = wxFrameWindow->CreateToolBar(wxStyle, wxID_ANY);
    if (!m_bar)
        return FALSE;
    m_frame = frame;
    m_barStyle = style;
    HWND owner = frame->m_hWnd;
    m_bar->Bind(wxEVT_TOOL_ENTER, [this, owner](wxCommandEvent& e) {
        if (!(m_barStyle & CBRS_FLYBY) || !::IsWindow(owner))
            return;
        UINT command = e.GetSelection() < 0 ? 0 : CommandFromWxMenuId(e.GetSelection());
        ::SendMessage(owner, kSetMessageString, command ? command : kIdleMessage, 0);
    });
    m_bar->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& e) {
        wxPoint p = e.GetPosition() == wxDefaultPosition ? wxGetMousePosition() : e.GetPosition();
        OnContextMenu(POINT{p.x, p.y});
    });
    m_bar->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        e.Skip();
        OnLButtonDown();
    });
    return TRUE;
}

void CToolBar::SetImageLists(const std::vector<wxBitmap>& normal, const std::vector<wxBitmap>& hot,
                             const std::vector<wxBitmap>& disabled)
{
    m_images[0] = normal;
    m_images[1] = hot;
    m_images[2] = disabled;
    if (!m_bar)
        return;
    for (int i = 0; i < GetCount(); ++i)
    {
        const Item& item = m_items[static_cast<size_t>(i)];
        if (item.style != TBBS_BUTTON || item.hidden || item.image < 0)
            continue;
        const auto n = static_cast<size_t>(item.image);
        if (n < m_images[0].size())
            m_bar->SetToolNormalBitmap(WxId(i), m_images[0][n]);
        if (n < m_images[2].size())
            m_bar->SetToolDisabledBitmap(WxId(i), m_images[2][n]);
    }
    m_bar->Realize();
}

void CToolBar::SetSizes(SIZE button, SIZE image)
{
    m_buttonSize = button;
    m_imageSize = image;
    if (m_bar)
        m_bar->SetToolBitmapSize(wxSize(image.cx, image.cy));
}

BOOL CToolBar::SetButtons(const UINT* ids, int count)
{
    if (!m_bar || (!ids && count > 0) || count < 0)
        return FALSE;
    m_bar->ClearTools();
    m_items.clear();
    int image = 0;
    for (int i = 0; i < count; ++i)
    {
        Item item;
        item.id = ids[i];
        if (item.id == ID_SEPARATOR)
            item.style = TBBS_SEPARATOR;
        else
            item.image = image++;
        m_items.push_back(item);
        InsertShown(i);
    }
    m_bar->Realize();
    return TRUE;
}

int CToolBar::CommandToIndex(UINT id) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_items[static_cast<size_t>(i)].id == id)
            return i;
    return -1;
}

UINT CToolBar::GetItemID(int index) const
{
    return index >= 0 && index < GetCount() ? m_items[static_cast<size_t>(index)].id : 0;
}

void CToolBar::GetButtonInfo(int index, UINT& id, UINT& style, int& image) const
{
    id = 0;
    style = 0;
    image = -1;
    if (index < 0 || index >= GetCount())
        return;
    const Item& item = m_items[static_cast<size_t>(index)];
    id = item.id;
    style = item.style;
    image = item.image;
}

int CToolBar::ShownPosition(int index) const
{
    int position = 0;
    for (int i = 0; i < index && i < GetCount(); ++i)
        if (!m_items[static_cast<size_t>(i)].hidden)
            ++position;
    return position;
}

int CToolBar::WxId(int index) const
{
    const Item& item = m_items[static_cast<size_t>(index)];
    if (item.child)
        return item.child->GetId();
    return CommandToWxMenuId(item.id);
}

void CToolBar::InsertShown(int index)
{
    Item& item = m_items[static_cast<size_t>(index)];
    if (item.hidden)
        return;
    const auto position = static_cast<size_t>(ShownPosition(index));
    if (item.child)
    {
        if (auto* control = dynamic_cast<wxControl*>(item.child))
            m_bar->InsertControl(position, control);
        return;
    }
    if (item.style == TBBS_SEPARATOR)
    {
        if (item.image > 0)
        {
            // A place of the separator's width for a child window.
            auto* place = new wxControl(m_bar, wxID_ANY, wxDefaultPosition, wxSize(item.image, 1), wxBORDER_NONE);
            item.child = place;
            item.placeHolder = true;
            m_bar->InsertControl(position, place);
        }
        else
            m_bar->InsertSeparator(position);
        return;
    }
    CString status, tip;
    SplitPrompt(item.id, status, tip);
    const auto n = static_cast<size_t>(item.image);
    wxBitmap picture = item.image >= 0 && n < m_images[0].size() ? m_images[0][n] : wxBitmap(m_imageSize.cx, m_imageSize.cy);
    wxBitmap disabled = item.image >= 0 && n < m_images[2].size() ? m_images[2][n] : wxNullBitmap;
    m_bar->InsertTool(position, CommandToWxMenuId(item.id), wxString(), picture, disabled, wxITEM_NORMAL,
                      (m_barStyle & CBRS_TOOLTIPS) ? ToWx(tip) : wxString(), ToWx(status));
}

void CToolBar::RemoveShown(int index)
{
    Item& item = m_items[static_cast<size_t>(index)];
    if (item.hidden)
        return;
    const auto position = static_cast<size_t>(ShownPosition(index));
    if (item.child && !item.placeHolder)
    {
        // A child window stays alive: only its place goes.
        if (wxToolBarToolBase* tool = m_bar->RemoveTool(item.child->GetId()))
        {
            tool->Detach();
            delete tool;
        }
        return;
    }
    m_bar->DeleteToolByPos(position);
    if (item.placeHolder)
    {
        item.child = nullptr;
        item.placeHolder = false;
    }
}

void CToolBar::SetButtonInfo(int index, UINT id, UINT style, int image)
{
    if (!m_bar || index < 0 || index >= GetCount())
        return;
    RemoveShown(index);
    Item& item = m_items[static_cast<size_t>(index)];
    item.id = id;
    item.style = style & TBBS_SEPARATOR ? TBBS_SEPARATOR : TBBS_BUTTON;
    item.image = image;
    InsertShown(index);
    m_bar->Realize();
}

BOOL CToolBar::SetChildAt(int index, wxWindow* child, bool stretch)
{
    if (!m_bar || !child || index < 0 || index >= GetCount() || !dynamic_cast<wxControl*>(child))
        return FALSE;
    Item& item = m_items[static_cast<size_t>(index)];
    if (item.style != TBBS_SEPARATOR)
        return FALSE;
    const int width = item.image > 0 ? item.image : child->GetSize().GetWidth();
    RemoveShown(index);
    item.child = child;
    item.placeHolder = false;
    item.stretch = stretch;
    child->SetMinSize(wxSize(width, -1));
    child->SetSize(wxSize(width, -1));
    InsertShown(index);
    m_bar->Realize();
    if (stretch)
        if (GtkToolItem* gtkItem = NthToolItem(m_bar, ShownPosition(index)))
            gtk_tool_item_set_expand(gtkItem, TRUE);
    return TRUE;
}

wxWindow* CToolBar::GetChildAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    const Item& item = m_items[static_cast<size_t>(index)];
    return item.placeHolder ? nullptr : item.child;
}

void CToolBar::HideButton(int index, bool hide)
{
    if (!m_bar || index < 0 || index >= GetCount() || m_items[static_cast<size_t>(index)].hidden == hide)
        return;
    if (hide)
    {
        RemoveShown(index);
        m_items[static_cast<size_t>(index)].hidden = true;
    }
    else
    {
        m_items[static_cast<size_t>(index)].hidden = false;
        InsertShown(index);
    }
    m_bar->Realize();
}

BOOL CToolBar::IsButtonHidden(int index) const
{
    return index >= 0 && index < GetCount() && m_items[static_cast<size_t>(index)].hidden ? TRUE : FALSE;
}

void CToolBar::GetItemRect(int index, RECT* rect) const
{
    if (!rect)
        return;
    *rect = RECT{0, 0, 0, 0};
    if (index < 0 || index >= GetCount() || m_items[static_cast<size_t>(index)].hidden)
        return;
    GtkToolItem* item = NthToolItem(m_bar, ShownPosition(index));
    if (!item)
        return;
    GtkAllocation a;
    gtk_widget_get_allocation(GTK_WIDGET(item), &a);
    *rect = RECT{a.x, a.y, a.x + a.width, a.y + a.height};
}

int CToolBar::GetItemWidth(int index) const
{
    RECT r;
    GetItemRect(index, &r);
    return r.right - r.left;
}

// ---- CStatusBar ---------------------------------------------------------------------------------

BOOL CStatusBar::Create(CWnd* frame, DWORD, UINT)
{
    auto* wxFrameWindow = frame ? dynamic_cast<wxFrame*>(frame->GetWx()) : nullptr;
    if (!wxFrameWindow)
        return FALSE;
    m_bar = wxFrameWindow->CreateStatusBar(1, wxSTB_DEFAULT_STYLE & ~wxSTB_SIZEGRIP, wxID_ANY);
    if (!m_bar)
        return FALSE;
    // Menu help reaches the bar through the frame's own message, not through the desktop's.
    wxFrameWindow->SetStatusBarPane(-1);
    return TRUE;
}

int CStatusBar::MeasureText(const char* text) const
{
    if (!m_bar || !text || !*text)
        return 0;
    int width = 0, height = 0;
    m_bar->GetTextExtent(ToWx(text), &width, &height);
    return width;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    if (!m_bar || (!ids && count > 0) || count < 0)
        return FALSE;
    m_panes.clear();
    for (int i = 0; i < count; ++i)
    {
        Pane pane;
        pane.id = ids[i];
        if (pane.id != ID_SEPARATOR)
            pane.width = MeasureText(LoadResString(pane.id)) + 10;
        m_panes.push_back(pane);
    }
    ApplyPanes();
    return TRUE;
}

void CStatusBar::ApplyPanes()
{
    if (!m_bar || m_panes.empty())
        return;
    std::vector<int> widths, styles;
    for (const Pane& p : m_panes)
    {
        widths.push_back(p.style & SBPS_STRETCH ? -1 : p.width);
        styles.push_back(p.style & SBPS_NOBORDERS ? wxSB_FLAT : wxSB_NORMAL);
    }
    std::vector<wxString> texts;
    for (int i = 0; i < m_bar->GetFieldsCount(); ++i)
        texts.push_back(m_bar->GetStatusText(i));
    if (m_bar->GetFieldsCount() != GetCount())
        m_bar->SetFieldsCount(GetCount());
    m_bar->SetStatusWidths(GetCount(), widths.data());
    m_bar->SetStatusStyles(GetCount(), styles.data());
    for (size_t i = 0; i < texts.size() && i < m_panes.size(); ++i)
        m_bar->SetStatusText(texts[i], static_cast<int>(i));
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    if (index < 0 || index >= GetCount())
        return;
    m_panes[static_cast<size_t>(index)] = Pane{id, style, width};
    ApplyPanes();
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const
{
    id = 0;
    style = 0;
    width = 0;
    if (index < 0 || index >= GetCount())
        return;
    const Pane& p = m_panes[static_cast<size_t>(index)];
    id = p.id;
    style = p.style;
    width = p.width;
}

BOOL CStatusBar::SetPaneText(int index, const char* text)
{
    if (!m_bar || index < 0 || index >= GetCount())
        return FALSE;
    m_bar->SetStatusText(ToWx(text ? text : ""), index);
    return TRUE;
}

CString CStatusBar::GetPaneText(int index) const
{
    if (!m_bar || index < 0 || index >= m_bar->GetFieldsCount())
        return CString();
    return FromWx(m_bar->GetStatusText(index));
}

int CStatusBar::CommandToIndex(UINT id) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_panes[static_cast<size_t>(i)].id == id)
            return i;
    return -1;
}

void CStatusBar::UpdateIndicators()
{
    // The lock states as the toolkit keeps them from the display's keyboard events: asking the
    // display itself, twice a key, would wait for it on every idle pass.
    GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_display_get_default());
    const struct
    {
        UINT id;
        bool on;
    } indicators[] = {{ID_INDICATOR_CAPS, keymap && gdk_keymap_get_caps_lock_state(keymap)},
                      {ID_INDICATOR_NUM, keymap && gdk_keymap_get_num_lock_state(keymap)}};
    for (const auto& i : indicators)
    {
        int index = CommandToIndex(i.id);
        if (index < 0)
            continue;
        CString text = i.on ? LoadResString(i.id) : CString();
        if (GetPaneText(index) != text)
            SetPaneText(index, text);
    }
}

namespace {

void GivePendingSizes(wxAuiManager& dock)
{
    if (wxWindow* frame = dock.GetManagedWindow())
        if (GtkWidget* widget = frame->GetHandle())
        {
            GtkWidget* top = gtk_widget_get_toplevel(widget);
            if (top && GTK_IS_CONTAINER(top) && gtk_widget_get_realized(top))
                gtk_container_check_resize(GTK_CONTAINER(top));
        }
}

// The frame's client size the dock's panes were last laid out for.
class CDockLayoutSize : public wxClientData
{
public:
    wxSize size = wxDefaultSize;
};

CDockLayoutSize* LayoutSizeOf(wxAuiManager& dock)
{
    return dynamic_cast<CDockLayoutSize*>(dock.GetClientObject());
}

void NoteLayoutSize(wxAuiManager& dock)
{
    CDockLayoutSize* kept = LayoutSizeOf(dock);
    wxWindow* frame = dock.GetManagedWindow();
    if (kept && frame)
        kept->size = frame->GetClientSize();
}

} // namespace

void UpdateDockLayout(wxAuiManager& dock)
{
    GivePendingSizes(dock);
    dock.Update();
    // The panes' windows take the sizes of the layout now, and not at the toolkit's next layout
    // pass: while the caller holds the frame's drawing back (an open that shows the navigator's
    // pane beside the page), every window has its final size before the first paint, which
    // then draws each of them once.
    GivePendingSizes(dock);
    NoteLayoutSize(dock);
}

void LayOutDockOnNewSizesOnly(wxAuiManager& dock)
{
    dock.SetClientObject(new CDockLayoutSize);
    // The dock's own handler runs after this one. The toolkit also sends the frame a size
    // event of an unchanged size when a window inside has asked for its size anew; the dock
    // would lay out the panes as they are and repaint the whole frame at once, before the
    // paint that follows anyway draws it again.
    dock.Bind(wxEVT_SIZE, [&dock](wxSizeEvent& event) {
        CDockLayoutSize* kept = LayoutSizeOf(dock);
        wxWindow* frame = dock.GetManagedWindow();
        if (kept && frame && frame->IsShown() && frame->GetClientSize() == kept->size)
            return;
        NoteLayoutSize(dock);
        event.Skip();
    });
}

void SizeBeforeDockMouseLayouts(wxAuiManager& dock)
{
    // The dock's own handlers run after these: they lay the panes out (and so repaint the frame
    // at once) when a drag of a sash moves or ends, also a click on a sash that moves nothing.
    const auto sizeFirst = [&dock](wxMouseEvent& event) {
        GivePendingSizes(dock);
        event.Skip();
    };
    dock.Bind(wxEVT_LEFT_UP, sizeFirst);
    dock.Bind(wxEVT_MOTION, sizeFirst);
}
