/*
 * Builds the toolkit widget behind a system control class and makes it answer the system's
 * messages and send its notifications. CreateWxForClass picks the widget and its WndKind from
 * class name and style, BindControlEvents turns widget events into messages to the parent, and
 * ControlDefProc routes a message by kind to the procedure that works on the widget. WndData is
 * the shared state: it holds the style, text limit, range and flags that these paths read and
 * write. The kind must match the real widget, because the procedures cast d.wx by it without a
 * check. Event handlers hold the HWND and look the data up again, as a window can be gone by the
 * time they run.
 */
#include "platform/gui/Controls.h"
#include "platform/gui/CtlColor.h"

#include "platform/gui/Clipboard.h"
#include "platform/gui/ControlBehaviour.h"
#include "platform/gui/PaintDC.h"
#include "platform/gui/WndImpl.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/popupwin.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cstring>

namespace {

// The text view of a multi-line edit can be left scrolled past the end of its text when its
// size and its text change before it is laid out (a cell edit placed and typed into at once on
// a busy machine): the toolkit's animated scroll to the caret, aimed while the edit was still
// small, ends at its old target after the edit has grown, beyond what the new size allows, and
// the whole text stands above the visible part. The position is brought back into range
// whenever it or the scroll range changes, as the system's edit keeps it.
void OnEditScrollRangeChanged(GtkAdjustment* adjustment, gpointer)
{
    // The highest valid position is upper minus page size. With a text of 400, a page of 60 and a
    // position of 380 the view goes back to 340. With a text of 40 in the same page, top is -20,
    // so the lower bound wins and the text starts at the top.
    const double top = gtk_adjustment_get_upper(adjustment) - gtk_adjustment_get_page_size(adjustment);
    const double value = gtk_adjustment_get_value(adjustment);
    // Setting the value emits "value-changed" and enters this handler again. That ends by itself:
    // the second call finds the value in range, or sets the value it already has, for which GTK
    // emits nothing.
    if (value > top)
        gtk_adjustment_set_value(adjustment, std::max(gtk_adjustment_get_lower(adjustment), top));
}

// Hooks the vertical adjustment of a multi-line edit. Must run on an edit made with
// wxTE_MULTILINE, whose handle is the scrolled window; for another widget it does nothing.
void KeepScrollInRange(wxTextCtrl* edit)
{
    GtkWidget* widget = edit->GetHandle();
    if (!widget || !GTK_IS_SCROLLED_WINDOW(widget))
        return;
    if (GtkAdjustment* v = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(widget))) {
        // Both signals are needed: "changed" reports a new text height or page size under an
        // unchanged position, "value-changed" a scroll that goes past an unchanged range.
        g_signal_connect(v, "changed", G_CALLBACK(OnEditScrollRangeChanged), nullptr);
        g_signal_connect(v, "value-changed", G_CALLBACK(OnEditScrollRangeChanged), nullptr);
    }
}

// A multi-line edit shows the scroll bars of its style only, as the system's edit does; the
// toolkit's own would appear as the text grows, and a bar asks for more height than a cell's
// edit has, so the toolkit lays it out at a negative size. Without a bar the text still
// scrolls to the caret.
void ShowStyleScrollBars(wxTextCtrl* edit, DWORD style)
{
    GtkWidget* widget = edit->GetHandle();
    if (!widget || !GTK_IS_SCROLLED_WINDOW(widget))
        return;
    GtkPolicyType horizontal, vertical;
    // The policies in force are read first, since the toolkit has already chosen them from the
    // wrap style; an axis whose bar the style asks for, or one set to NEVER, is written back as it
    // was.
    gtk_scrolled_window_get_policy(GTK_SCROLLED_WINDOW(widget), &horizontal, &vertical);
    // EXTERNAL hides the bar and asks no room for it but leaves the axis scrollable, while NEVER
    // would make the widget grow to its content instead.
    if (!(style & WS_VSCROLL))
        vertical = GTK_POLICY_EXTERNAL;
    // A wrapping edit has no horizontal scrolling at all (NEVER); one that does not wrap
    // scrolls sideways without a bar.
    if (!(style & WS_HSCROLL) && horizontal != GTK_POLICY_NEVER)
        horizontal = GTK_POLICY_EXTERNAL;
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(widget), horizontal, vertical);
}

// A check box or radio button whose caption is blank (the schedules' check cells have a single
// space) shows only its indicator: the empty label and the gap before it would make the toolkit
// ask for more than the cell and lay the control out at a negative size. The label is taken out
// of the button rather than hidden (a hidden widget inside a scrolled window draws criticals
// when the window scrolls) and kept by the button, which wx goes on setting texts and fonts on,
// until a caption comes.
void ShowIndicatorOnlyWhenBlank(wxWindow* button, const wxString& caption)
{
    // The key under which the button's GObject data holds the label that was taken out. Its
    // presence on a button without a child tells that there is a label to put back.
    static const char kDetachedLabel[] = "ardeno-detached-label";
    GtkWidget* widget = button ? button->GetHandle() : nullptr;
    if (!widget || !GTK_IS_BIN(widget))
        return;
    // Blank means empty after trimming both ends, so "" and " " are treated alike.
    wxString trimmed = caption;
    trimmed.Trim(true).Trim(false);
    const bool blank = trimmed.empty();
    GtkWidget* inside = gtk_bin_get_child(GTK_BIN(widget));
    auto* detached = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(widget), kDetachedLabel));
    // Both branches test the present state, so repeated calls with the same kind of caption change
    // nothing: a second blank caption finds no label inside, a second real one finds the label
    // already in place.
    if (blank && inside && GTK_IS_LABEL(inside))
    {
        // The extra reference is taken before the label is removed. The container drops its own
        // reference on removal, and without this one the label would be destroyed while wx still
        // holds a pointer to it. The button's data gives the reference up when the button is
        // destroyed.
        g_object_set_data_full(G_OBJECT(widget), kDetachedLabel, g_object_ref(inside), g_object_unref);
        gtk_container_remove(GTK_CONTAINER(widget), inside);
    }
    else if (!blank && !inside && detached)
    {
        // The label goes back into the button before the data entry is cleared. Clearing runs
        // g_object_unref on the stored reference, so in the other order the label would lose its
        // last owner before the container had taken it.
        gtk_container_add(GTK_CONTAINER(widget), detached);
        gtk_widget_show(detached);
        g_object_set_data(G_OBJECT(widget), kDetachedLabel, nullptr);
    }
    // The style class follows the caption on every call, whether or not a label was moved, so the
    // style sheet's rule for it cannot stay on a button that has a caption again.
    GtkStyleContext* context = gtk_widget_get_style_context(widget);
    if (blank)
        gtk_style_context_add_class(context, "indicator-only");
    else
        gtk_style_context_remove_class(context, "indicator-only");
}

} // namespace

namespace {

// The item messages of the tab control carry this record; the text is cp1252.
constexpr UINT TCM_INSERTITEM_LAYER = TCM_FIRST + 7;
// These are the numbers of the system's ANSI insert and get messages, but lParam points to a
// TabItem here and not to a TCITEM. A sender that passed the system's record would have it
// misread, so the messages are meant for CTabCtrl's own methods.
constexpr UINT TCM_GETITEM_LAYER = TCM_FIRST + 5;
// One record for both directions. Inserting reads text and param; getting fills param and, when
// textOut is set, the string it points to. The pointers are borrowed and need to live only during
// the SendMessage call.
struct TabItem
{
    const char* text = nullptr;
    CString* textOut = nullptr;
    LPARAM param = 0;
};

// Windows multi-line edits separate lines with CR LF; wx with LF.
CString ToLf(const CString& t)
{
    // A CR without an LF after it stays in the text; pairs alone are changed.
    CString r(t);
    r.Replace("\r\n", "\n");
    return r;
}

// The way back from ToLf, used when the program reads a multi-line edit's text.
CString ToCrLf(const CString& t)
{
    CString r(t);
    // Existing pairs are reduced first, so that the next step does not turn CR LF into CR CR LF. A
    // mixed "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
    r.Replace("\r\n", "\n");
    r.Replace("\n", "\r\n");
    return r;
}

// Whether the toolkit's keyboard focus is in the widget of the window (a drop-down list's focus sits
// on the button inside it).
bool HoldsKeyboardFocus(wxWindow* wx)
{
    // Asks GTK for the focus widget of the top-level window and accepts the control's widget or a
    // descendant of it. This is the window's own record of its focus, so it also holds while
    // another window is the active one. A null window or one without a handle gives false.
    GtkWidget* widget = wx ? wx->GetHandle() : nullptr;
    GtkWidget* top = widget ? gtk_widget_get_toplevel(widget) : nullptr;
    GtkWidget* focus = top && GTK_IS_WINDOW(top) ? gtk_window_get_focus(GTK_WINDOW(top)) : nullptr;
    return focus && (focus == widget || gtk_widget_is_ancestor(focus, widget));
}

// A drop-down list emptied while it holds the focus (a page refills its entries when one is chosen)
// loses it once its open list has closed: the window is left without a focused widget, so neither
// the arrow keys nor the menus' keys reach the program any more. The list takes the focus back
// then, unless something else has taken it meanwhile.
void KeepKeyboardFocusAfterClear(HWND hwnd)
{
    if (!wxTheApp)
        return;
    // Deferred to the event loop, as the focus is lost only when the list has closed, after the
    // current message. The handle is captured and looked up again because the control may be
    // destroyed in between.
    wxTheApp->CallAfter([hwnd] {
        WndData* d = FindWndData(hwnd);
        GtkWidget* widget = d && d->wx ? d->wx->GetHandle() : nullptr;
        GtkWidget* top = widget ? gtk_widget_get_toplevel(widget) : nullptr;
        // Focus is taken only when the top-level window has no focus widget at all, and only for a
        // visible, sensitive widget; a control the user or the program has moved to meanwhile is
        // left alone.
        if (top && GTK_IS_WINDOW(top) && !gtk_window_get_focus(GTK_WINDOW(top)) && gtk_widget_get_visible(widget) &&
            gtk_widget_is_sensitive(widget))
            gtk_widget_grab_focus(widget);
    });
}

// One cast serves both kinds because wxGTK derives wxComboBox from wxChoice. Any other kind gives
// null.
wxChoice* ItemsOf(const WndData& d)
{
    return (d.kind == WndKind::Combo || d.kind == WndKind::ComboList) ? static_cast<wxChoice*>(d.wx) : nullptr;
}

// Item container access shared by combo boxes and list boxes.
struct Items
{
    // Borrowed from the widget, so an Items value must not outlive it. It is the item container
    // base of the widget, not the same address as the wxWindow, which is why ItemsFor casts to the
    // concrete class first.
    wxItemContainer* c;
    int Count() const { return static_cast<int>(c->GetCount()); }
    CString Text(int i) const { return FromWx(c->GetString(static_cast<unsigned>(i))); }
};

// Valid for list boxes and the two combo kinds; for any other kind the container would be null and
// the first call on it would fail.
Items ItemsFor(const WndData& d)
{
    if (d.kind == WndKind::ListBox)
        return Items{static_cast<wxListBox*>(d.wx)};
    return Items{ItemsOf(d)};
}

// The list box and the combo box use different bits for sorting, so the kind has to choose which
// one is tested.
bool Sorted(const WndData& d)
{
    return d.kind == WndKind::ListBox ? (d.style & LBS_SORT) != 0 : (d.style & CBS_SORT) != 0;
}

// Case-insensitive search from the item after startAfter, wrapping around; prefix or whole text.
int FindItem(const Items& items, int startAfter, const char* text, bool exact)
{
    // An empty list or a null text finds nothing. This return also keeps n above 0 for the modulo
    // in the loop.
    int n = items.Count();
    if (n == 0 || !text)
        return -1;
    int len = static_cast<int>(std::strlen(text));
    // With 5 items and startAfter 3 the order is 4, 0, 1, 2, 3, so the starting item itself is
    // tried last. With startAfter -1, or one past the end, the search begins at 0.
    int start = startAfter < 0 || startAfter >= n ? 0 : startAfter + 1;
    for (int k = 0; k < n; ++k)
    {
        int i = (start + k) % n;
        CString t = items.Text(i);
        // In prefix mode an item shorter than the text is passed over. An empty text has length 0
        // and therefore matches the first item tried.
        if (exact)
        {
            if (t.CompareNoCase(text) == 0)
                return i;
        }
        else if (t.GetLength() >= len && CompareNoCase1252(t.view().substr(0, static_cast<size_t>(len)), text) == 0)
            return i;
    }
    return -1;
}

// Adds a text and returns the position it got. An index outside 0 to n means the end, and in a
// sorted list the end means the place by order; an index before the end is kept as it is.
int InsertItem(WndData& d, int index, const char* text)
{
    Items items = ItemsFor(d);
    int n = items.Count();
    CString t(text ? text : "");
    if (index < 0 || index > n)
        index = n;
    if (Sorted(d) && index == n)
    {
        // Added items of a sorted list go in order, after the items that compare equal.
        index = 0;
        // A linear, case-insensitive walk. Adding "b" to "a", "B", "c" passes "a" and the equal
        // "B" and stops at "c", giving position 2. It relies on the items already being in order.
        while (index < n && items.Text(index).CompareNoCase(t) <= 0)
            ++index;
    }
    unsigned pos = static_cast<unsigned>(index);
    if (d.kind == WndKind::ListBox)
        static_cast<wxListBox*>(d.wx)->Insert(ToWx(t), pos);
    else
        ItemsOf(d)->Insert(ToWx(t), pos);
    return index;
}

// Returns the length without the terminating zero, or -1 for a bad index. No buffer size is
// passed, so the caller must provide length + 1 bytes; CComboBox::GetLBText and CListBox::GetText
// ask for the length first for this reason. A null buffer just gets the length.
int CopyItemText(const Items& items, int index, LPARAM buffer)
{
    if (index < 0 || index >= items.Count())
        return -1;
    CString t = items.Text(index);
    if (char* b = reinterpret_cast<char*>(buffer))
    {
        std::memcpy(b, t.GetString(), static_cast<size_t>(t.GetLength()));
        b[t.GetLength()] = 0;
    }
    return t.GetLength();
}

// The text limit of a single-line edit or a combo box's edit holds for what the user enters;
// a longer text set in code stays whole, as in the system. GTK would cut such a text, or
// refuse it altogether, so its limit is in force only while the text fits.
// An edit shows as a multi-line widget unless it is a converted field (see CreateWxForClass).
bool MultiLineWidget(const WndData& d)
{
    return d.kind == WndKind::Edit && static_cast<wxTextCtrl*>(d.wx)->IsMultiLine();
}

// Brings the widget's own limit in line with d.editLimit and the present text. Multi-line edits
// are left out here, as the wxEVT_TEXT handler in BindControlEvents trims them itself.
void ApplyEditLimit(WndData& d)
{
    wxTextEntry* entry = nullptr;
    if (d.kind == WndKind::Edit && !MultiLineWidget(d))
        entry = static_cast<wxTextCtrl*>(d.wx);
    else if (d.kind == WndKind::Combo)
        entry = static_cast<wxComboBox*>(d.wx);
    if (!entry)
        return;
    // A maximum of 0 means no limit to the widget. With a limit of 10, a text of 12 characters set
    // in code switches it off, and the next call after the text has come down to 10 or fewer
    // switches it on again.
    bool fits = d.editLimit <= 0 || entry->GetValue().length() <= static_cast<size_t>(d.editLimit);
    entry->SetMaxLength(fits && d.editLimit > 0 ? static_cast<unsigned long>(d.editLimit) : 0);
}

// Handles the item messages of list boxes and both combo kinds. Messages with a list-only meaning
// return from the first switch, shared ones run under their combo number in the second, and
// combo-only ones are left for the third. handled is set up front and taken back where no case
// fits.
LRESULT ListLikeProc(WndData& d, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    const bool isList = d.kind == WndKind::ListBox;
    Items items = ItemsFor(d);
    // Read as text only by the messages that carry a string; for the others lParam is a number or
    // a buffer, and this pointer must not be followed.
    auto* text = reinterpret_cast<const char*>(lParam);
    // The signed step in between keeps a WPARAM of -1 as -1, which several messages use for "none"
    // or "at the end".
    int index = static_cast<int>(static_cast<intptr_t>(wParam));
    handled = true;
    auto in = [&](int i) { return i >= 0 && i < items.Count(); };
    auto setSel = [&](int i) {
        if (isList)
        {
            auto* lb = static_cast<wxListBox*>(d.wx);
            if (i < 0)
                lb->SetSelection(wxNOT_FOUND);
            else
                lb->SetSelection(i);
        }
        else
        {
            // Choosing an item of a combo box also writes its edit text. The guard marks that as
            // the program's change, so that it is not reported to the parent as typing.
            TextSetInCode guard(d);
            ItemsOf(d)->SetSelection(i < 0 ? wxNOT_FOUND : i);
        }
    };
    auto curSel = [&]() -> int {
        int s = isList ? static_cast<wxListBox*>(d.wx)->GetSelection() : ItemsOf(d)->GetSelection();
        return s == wxNOT_FOUND ? -1 : s;
    };

    // From here on m is the number to switch on. The last switch uses the original message again,
    // which is correct because list boxes have left the procedure by then.
    UINT m = message;
    // One switch for both families: map list messages onto the combo numbers.
    if (isList)
    {
        switch (message)
        {
        case LB_ADDSTRING: m = CB_ADDSTRING; break;
        case LB_INSERTSTRING: m = CB_INSERTSTRING; break;
        case LB_DELETESTRING: m = CB_DELETESTRING; break;
        case LB_RESETCONTENT: m = CB_RESETCONTENT; break;
        case LB_GETCOUNT: m = CB_GETCOUNT; break;
        case LB_GETCURSEL: m = CB_GETCURSEL; break;
        case LB_SETCURSEL: m = CB_SETCURSEL; break;
        case LB_GETTEXT: m = CB_GETLBTEXT; break;
        case LB_GETTEXTLEN: m = CB_GETLBTEXTLEN; break;
        case LB_FINDSTRING: m = CB_FINDSTRING; break;
        case LB_FINDSTRINGEXACT: m = CB_FINDSTRINGEXACT; break;
        case LB_SELECTSTRING: m = CB_SELECTSTRING; break;
        case LB_SETITEMDATA: m = CB_SETITEMDATA; break;
        case LB_GETITEMDATA: m = CB_GETITEMDATA; break;
        case LB_GETSEL: {
            return in(index) && static_cast<wxListBox*>(d.wx)->IsSelected(index) ? 1 : in(index) ? 0 : LB_ERR;
        }
        case LB_SETSEL: {
            auto* lb = static_cast<wxListBox*>(d.wx);
            // LB_SETSEL has its arguments the other way round from the other item messages: wParam
            // is the on/off flag and lParam the index, so the common index variable is not used
            // here.
            int i = static_cast<int>(lParam);
            // Index -1 applies the flag to every item.
            if (i == -1)
            {
                for (int k = 0; k < items.Count(); ++k)
                    wParam ? lb->SetSelection(k) : lb->Deselect(k);
                return 0;
            }
            if (!in(i))
                return LB_ERR;
            if (wParam)
                lb->SetSelection(i);
            else
                lb->Deselect(i);
            return 0;
        }
        case LB_GETSELCOUNT: {
            auto* lb = static_cast<wxListBox*>(d.wx);
            // A count exists only for the multiple-selection styles; a single-selection list
            // answers LB_ERR, even with an item selected.
            if (!(d.style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)))
                return LB_ERR;
            wxArrayInt sel;
            return lb->GetSelections(sel);
        }
        case LB_GETTOPINDEX: return static_cast<wxListBox*>(d.wx)->GetTopItem();
        case LB_SETTOPINDEX:
            if (!in(index))
                return LB_ERR;
            static_cast<wxListBox*>(d.wx)->SetFirstItem(index);
            return 0;
        default: break;
        }
    }
    switch (m)
    {
    // Goes through InsertItem with -1, which is what lets the sort style choose the position.
    case CB_ADDSTRING: return InsertItem(d, -1, text);
    case CB_INSERTSTRING: {
        int n = items.Count();
        // An index equal to the count appends, a larger one fails, and a negative one means the
        // end. With 3 items, 3 and -1 both insert at position 3, and 4 returns -1.
        if (index > n)
            return -1;
        // An explicit position is kept even in a sorted list, as the system does.
        int at = index < 0 ? n : index;
        if (isList)
            static_cast<wxListBox*>(d.wx)->Insert(ToWx(text), static_cast<unsigned>(at));
        else
            ItemsOf(d)->Insert(ToWx(text), static_cast<unsigned>(at));
        return at;
    }
    case CB_DELETESTRING:
        if (!in(index))
            return -1;
        items.c->Delete(static_cast<unsigned>(index));
        // The answer is the number of items left, not the index that was deleted.
        return items.Count();
    case CB_RESETCONTENT: {
        TextSetInCode guard(d);
        // Has to be asked before Clear, since emptying the list is what can cost the control its
        // focus.
        const bool focused = HoldsKeyboardFocus(d.wx);
        items.c->Clear();
        if (focused)
            KeepKeyboardFocusAfterClear(d.hwnd);
        // The edit part is a text of its own and is emptied separately. ChangeValue raises no text
        // event.
        if (d.kind == WndKind::Combo)
            static_cast<wxComboBox*>(d.wx)->ChangeValue(wxString());
        return 0;
    }
    case CB_GETCOUNT: return items.Count();
    case CB_GETCURSEL: return curSel();
    case CB_SETCURSEL:
        // A bad index, usually -1, removes the selection and the edit's text as well. The answer
        // is then -1, which on this path does not mean that nothing was done.
        if (index < 0 || !in(index))
        {
            setSel(-1);
            if (d.kind == WndKind::Combo)
            {
                TextSetInCode guard(d);
                static_cast<wxComboBox*>(d.wx)->ChangeValue(wxString());
            }
            return -1;
        }
        setSel(index);
        return index;
    case CB_GETLBTEXT: return CopyItemText(items, index, lParam);
    case CB_GETLBTEXTLEN: return in(index) ? items.Text(index).GetLength() : -1;
    case CB_FINDSTRING: return FindItem(items, index, text, false);
    case CB_FINDSTRINGEXACT: return FindItem(items, index, text, true);
    case CB_SELECTSTRING: {
        int found = FindItem(items, index, text, false);
        // The selection changes only on a match; a failed search leaves the old one and returns
        // -1.
        if (found >= 0)
            setSel(found);
        return found;
    }
    case CB_SETITEMDATA:
        if (!in(index))
            return -1;
        // The number is stored in the pointer itself and goes back through the same casts in
        // CB_GETITEMDATA. As untyped client data it is never freed by the toolkit, so an object
        // behind it stays the program's to delete.
        items.c->SetClientData(static_cast<unsigned>(index), reinterpret_cast<void*>(static_cast<uintptr_t>(lParam)));
        return 0;
    case CB_GETITEMDATA:
        if (!in(index))
            return -1;
        return static_cast<LRESULT>(reinterpret_cast<uintptr_t>(items.c->GetClientData(static_cast<unsigned>(index))));
    default: break;
    }
    // The remaining messages belong to combo boxes alone.
    if (isList)
    {
        handled = false;
        return 0;
    }
    switch (message)
    {
    case CB_LIMITTEXT:
        // Kept even for a drop-down list, which has no edit to limit; ApplyEditLimit then does
        // nothing. A limit of 0 means none.
        d.editLimit = static_cast<int>(wParam);
        ApplyEditLimit(d);
        return TRUE;
    case CB_SHOWDROPDOWN:
        if (d.kind == WndKind::Combo)
        {
            if (wParam)
                static_cast<wxComboBox*>(d.wx)->Popup();
            else
                static_cast<wxComboBox*>(d.wx)->Dismiss();
        }
        return TRUE;
    // Answered from the flag that the drop-down and close-up events keep in BindControlEvents.
    case CB_GETDROPPEDSTATE: return d.dropped ? TRUE : FALSE;
    case CB_GETEDITSEL: {
        if (d.kind != WndKind::Combo)
            return -1;
        long from = 0, to = 0;
        static_cast<wxComboBox*>(d.wx)->GetSelection(&from, &to);
        // Both ends are packed into 16 bits each, the form CB_SETEDITSEL takes apart again.
        return MAKELPARAM(static_cast<unsigned>(from), static_cast<unsigned>(to));
    }
    case CB_SETEDITSEL:
        if (d.kind != WndKind::Combo)
            return -1;
        // The halves are read as signed 16-bit numbers, so 0xFFFF arrives as -1 and not as
        // position 65535.
        static_cast<wxComboBox*>(d.wx)->SetSelection(static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lParam))),
                                                    static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lParam))));
        return TRUE;
    default:
        handled = false;
        return 0;
    }
}

// Types one character into an edit the way the system's edit does for WM_CHAR sent in code.
void EditTypeChar(WndData& d, UINT ch)
{
    auto* t = static_cast<wxTextCtrl*>(d.wx);
    // Checked before anything else, so that a read-only edit beeps for every character sent to it,
    // backspace included.
    if (!t->IsEditable())
    {
        MessageBeep(0);
        return;
    }
    // Removes the selection, or else the one character before the caret; at position 0 without a
    // selection nothing happens. It returns before the limit test, as deleting must work in a full
    // edit.
    if (ch == VK_BACK)
    {
        long from = 0, to = 0;
        t->GetSelection(&from, &to);
        if (from != to)
            t->Remove(from, to);
        else if (from > 0)
            t->Remove(from - 1, from);
        return;
    }
    // In a one-line widget Enter is no text. The test is on the widget and not on ES_MULTILINE, so
    // a converted field also ignores it.
    if (ch == '\r' && !MultiLineWidget(d))
        return;
    // Other control codes, such as those of Ctrl with a letter, are dropped; tab and Enter are the
    // two that count as text.
    if (ch < 32 && ch != '\r' && ch != '\t')
        return;
    if (d.editLimit > 0)
    {
        long from = 0, to = 0;
        t->GetSelection(&from, &to);
        // The selected part is about to be replaced and does not count. With a limit of 5, a full
        // edit and 2 characters selected, 3 stay, so the character goes in; with nothing selected
        // 5 >= 5 refuses it and sends EN_MAXTEXT.
        if (t->GetLastPosition() - (to - from) >= d.editLimit)
        {
            NotifyParentCommand(d, EN_MAXTEXT);
            return;
        }
    }
    // wx separates lines with LF, so Enter is written as one. The case styles are applied
    // afterwards to the single cp1252 character.
    char c = static_cast<char>(ch == '\r' ? '\n' : ch);
    if (d.style & ES_UPPERCASE)
        c = CharUpper1252(c);
    else if (d.style & ES_LOWERCASE)
        c = CharLower1252(c);
    t->WriteText(ToWx(CString(c)));
}

// The messages of both single-line and multi-line edits. Positions and lengths are the widget's,
// in which a line break is one character.
LRESULT EditProc(WndData& d, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    auto* t = static_cast<wxTextCtrl*>(d.wx);
    handled = true;
    switch (message)
    {
    case WM_CHAR:
        // Escape types nothing. Returning here also spares a read-only multi-line edit the beep
        // that EditTypeChar would give.
        if (wParam == VK_ESCAPE && (d.style & ES_MULTILINE))
            return 0;
        EditTypeChar(d, static_cast<UINT>(wParam));
        return 0;
    case WM_GETDLGCODE:
        // A multi-line edit asks for Enter and Escape itself, a single-line one leaves them to the
        // dialog. The style decides here, so a converted field answers as multi-line although its
        // widget has one line.
        return (d.style & ES_MULTILINE) ? (DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS)
                                        : (DLGC_WANTCHARS | DLGC_WANTARROWS);
    case WM_KEYDOWN:
        if (!EditKeyDefault(d, message, static_cast<UINT>(wParam)))
            handled = false;
        return 0;
    case EM_LIMITTEXT:
        d.editLimit = static_cast<int>(wParam);
        // The present length is noted along with the limit: a text already longer than the new
        // limit is then allowed to keep its length in the wxEVT_TEXT handler.
        d.textLength = t->GetLastPosition();
        ApplyEditLimit(d);
        return 0;
    case EM_GETLIMITTEXT: return d.editLimit > 0 ? d.editLimit : 0x7FFFFFFE;
    case EM_SETSEL: {
        long from = static_cast<long>(static_cast<intptr_t>(wParam));
        long to = static_cast<long>(lParam);
        long last = t->GetLastPosition();
        // A start of -1 removes the selection and leaves the caret where it is.
        if (from < 0)
        {
            long ip = t->GetInsertionPoint();
            t->SetSelection(ip, ip);
            return 0;
        }
        // An end of -1 means the end of the text, so 0 and -1 select everything. Positions past
        // the end are pulled back: 20 and 30 in a text of 12 become 12 and 12, a caret at the end.
        if (to < 0 || to > last)
            to = last;
        if (from > last)
            from = last;
        t->SetSelection(from, to);
        return 0;
    }
    case EM_GETSEL: {
        long from = 0, to = 0;
        t->GetSelection(&from, &to);
        // Either pointer may be null. The packed return value has 16 bits per end, so for
        // positions above 65535 the pointers are the way to get the full numbers.
        if (auto* p = reinterpret_cast<DWORD*>(wParam))
            *p = static_cast<DWORD>(from);
        if (auto* p = reinterpret_cast<DWORD*>(lParam))
            *p = static_cast<DWORD>(to);
        return MAKELPARAM(static_cast<unsigned>(from), static_cast<unsigned>(to));
    }
    case EM_REPLACESEL: {
        // Converted before the limit is applied, so that each line break counts as one character,
        // as it does in GetLastPosition.
        CString text = ToLf(CString(reinterpret_cast<const char*>(lParam)));
        if (d.editLimit > 0)
        {
            // As when typing: what does not fit the limit is left out.
            long from = 0, to = 0;
            t->GetSelection(&from, &to);
            // Room is the limit less what stays after the selection goes. With limit 10, length 8
            // and 3 selected it is 10 - (8 - 3) = 5, so a text of 7 is cut to 5. It is negative
            // when a text set in code is over the limit, hence the clamp to 0 below.
            long room = d.editLimit - (t->GetLastPosition() - (to - from));
            if (room < text.GetLength())
            {
                text = text.Left(room < 0 ? 0 : static_cast<int>(room));
                NotifyParentCommand(d, EN_MAXTEXT);
            }
        }
        if (text.IsEmpty())
        {
            // The toolkit writes nothing for an empty text: the selection goes by itself.
            long from = 0, to = 0;
            t->GetSelection(&from, &to);
            if (from != to)
                t->Remove(from, to);
            return 0;
        }
        t->WriteText(ToWx(text));
        return 0;
    }
    case EM_SETREADONLY:
        t->SetEditable(wParam == 0);
        // The stored style follows the widget, so that later readers of d.style see the present
        // state.
        if (wParam)
            d.style |= ES_READONLY;
        else
            d.style &= ~ES_READONLY;
        return TRUE;
    case EM_GETMODIFY: return t->IsModified() ? TRUE : FALSE;
    case EM_SETMODIFY:
        if (wParam)
            t->MarkDirty();
        else
            t->DiscardEdits();
        return 0;
    case EM_GETLINECOUNT: return t->GetNumberOfLines();
    case EM_POSFROMCHAR: {
        const long index = static_cast<long>(wParam);
        // An index equal to the length is valid and stands for the place after the last character.
        if (index < 0 || index > t->GetLastPosition())
            return -1;
        const wxPoint at = t->PositionToCoords(index);
        if (at == wxDefaultPosition)
            return -1;
        // Each coordinate keeps its low 16 bits. A point scrolled out of view can be negative: -5
        // is packed as 0xFFFB and must be read back as a signed 16-bit value.
        return MAKELPARAM(static_cast<unsigned>(at.x) & 0xFFFF, static_cast<unsigned>(at.y) & 0xFFFF);
    }
    case EM_CANUNDO: return t->CanUndo() ? TRUE : FALSE;
    case WM_CUT: t->Cut(); return 0;
    case WM_COPY: t->Copy(); return 0;
    case WM_PASTE: {
        // Read at once, so that a caller that changes the clipboard around the paste gets what
        // it put there.
        CString text;
        if (!t->IsEditable() || !GetClipboardData(CF_TEXT, text))
            return 0;
        // Pasting runs through EM_REPLACESEL and so gets the same line-end conversion, limit and
        // EN_MAXTEXT. The string stays alive until the nested call returns.
        return EditProc(d, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text.GetString()), handled);
    }
    case WM_UNDO: t->Undo(); return TRUE;
    case WM_CLEAR: {
        long from = 0, to = 0;
        t->GetSelection(&from, &to);
        // Without a selection nothing is deleted; the character next to the caret stays.
        if (from != to)
            t->Remove(from, to);
        return 0;
    }
    default:
        handled = false;
        return 0;
    }
}

// A click made by the program, for BM_CLICK. A disabled or hidden button ignores it.
void ClickButton(WndData& d)
{
    if (!d.wx->IsEnabled() || !d.wx->IsShown())
        return;
    switch (d.kind)
    {
    case WndKind::PushButton: {
        // Sent as a real button event, so the handler bound in BindControlEvents gives the
        // BN_CLICKED; notifying here as well would report the click twice.
        wxCommandEvent e(wxEVT_BUTTON, d.wx->GetId());
        e.SetEventObject(d.wx);
        d.wx->GetEventHandler()->ProcessEvent(e);
        break;
    }
    case WndKind::CheckBox: {
        auto* c = static_cast<wxCheckBox*>(d.wx);
        UINT type = d.style & BS_TYPEMASK;
        // Setting a value in code raises no checkbox event, so this branch changes the state and
        // notifies by itself. The auto three-state box goes 0, 1, 2 and back to 0; the manual
        // kinds keep their state and just report the click.
        if (type == BS_AUTOCHECKBOX)
            c->SetValue(!c->GetValue());
        else if (type == BS_AUTO3STATE)
            c->Set3StateValue(static_cast<wxCheckBoxState>((c->Get3StateValue() + 1) % 3));
        NotifyParentCommand(d, BN_CLICKED);
        break;
    }
    case WndKind::RadioButton:
        // The state is set before the notification, so the parent's handler already reads the new
        // choice.
        if ((d.style & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
            SetRadioCheck(d, true);
        NotifyParentCommand(d, BN_CLICKED);
        break;
    case WndKind::OwnerDrawButton:
        NotifyParentCommand(d, BN_CLICKED);
        break;
    default:
        break;
    }
}

LRESULT ButtonProc(WndData& d, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    // The owner-drawn button has the first say; what it does not handle goes on to the common
    // cases below.
    if (d.kind == WndKind::OwnerDrawButton)
    {
        LRESULT r = OwnerDrawButtonProc(d, message, wParam, lParam, handled);
        if (handled)
            return r;
    }
    // Radio buttons take their own way, since SetRadioCheck is also what a click uses.
    if (d.kind == WndKind::RadioButton && message == BM_SETCHECK)
    {
        handled = true;
        SetRadioCheck(d, wParam == BST_CHECKED);
        return 0;
    }
    handled = true;
    switch (message)
    {
    case BM_CLICK:
        ClickButton(d);
        return 0;
    case BM_GETCHECK:
        if (d.kind == WndKind::CheckBox)
        {
            auto* c = static_cast<wxCheckBox*>(d.wx);
            // The toolkit's three states have the same numbers as BST_UNCHECKED, BST_CHECKED and
            // BST_INDETERMINATE (0, 1, 2), so the value goes out by a plain cast.
            return c->Is3State() ? static_cast<LRESULT>(c->Get3StateValue()) : (c->GetValue() ? BST_CHECKED : BST_UNCHECKED);
        }
        if (d.kind == WndKind::RadioButton)
            return static_cast<wxRadioButton*>(d.wx)->GetValue() ? BST_CHECKED : BST_UNCHECKED;
        return BST_UNCHECKED;
    case BM_SETCHECK:
        if (d.kind == WndKind::CheckBox)
        {
            auto* c = static_cast<wxCheckBox*>(d.wx);
            // A number above 2 is no state and is taken as unchecked. For a two-state box any
            // value but BST_CHECKED clears the mark.
            if (c->Is3State())
                c->Set3StateValue(static_cast<wxCheckBoxState>(wParam > 2 ? 0 : wParam));
            else
                c->SetValue(wParam == BST_CHECKED);
        }
        return 0;
    case BM_GETSTATE: {
        // The check state comes from this same procedure and the focus bit is added to it.
        LRESULT s = ButtonProc(d, BM_GETCHECK, 0, 0, handled);
        if (d.wx->HasFocus())
            s |= BST_FOCUS;
        return s;
    }
    case BM_SETSTATE: return 0;
    case BM_SETSTYLE:
        // Only the low 16 bits, the button's own styles, are replaced; the window styles above
        // them stay. Style 0x50010000 with a wParam of 1 becomes 0x50010001.
        d.style = (d.style & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFFu);
        if (d.kind == WndKind::PushButton && (wParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            static_cast<wxButton*>(d.wx)->SetDefault();
        return 0;
    default:
        handled = false;
        return 0;
    }
}

// The toolkit's bar counts from 0, the program from rangeMin. Positions are therefore moved by
// rangeMin on the way in and out.
LRESULT ScrollProc(WndData& d, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    auto* s = static_cast<wxScrollBar*>(d.wx);
    handled = true;
    auto apply = [&](int pos) {
        // Both ends belong to the range. For -10 to 40 it has 51 steps, position 0 is set as 10
        // and a page is 51 / 10 = 5; ranges of 10 or fewer steps page by 1. With a thumb of 1 the
        // last position reached is rangeMax itself.
        int range = d.rangeMax - d.rangeMin + 1;
        if (range < 1)
            range = 1;
        if (pos < d.rangeMin)
            pos = d.rangeMin;
        if (pos > d.rangeMax)
            pos = d.rangeMax;
        s->SetScrollbar(pos - d.rangeMin, 1, range, range > 10 ? range / 10 : 1);
    };
    switch (message)
    {
    case SBM_GETPOS: return s->GetThumbPosition() + d.rangeMin;
    case SBM_SETPOS: {
        int old = s->GetThumbPosition() + d.rangeMin;
        apply(static_cast<int>(static_cast<intptr_t>(wParam)));
        return old;
    }
    case SBM_SETRANGE: {
        // Read before the new range is stored, because the thumb's number means something only
        // with the old rangeMin. apply then puts the same position into the new range, clamped to
        // it; the position returned is the one before clamping.
        int pos = s->GetThumbPosition() + d.rangeMin;
        d.rangeMin = static_cast<int>(static_cast<intptr_t>(wParam));
        d.rangeMax = static_cast<int>(lParam);
        // A reversed range shrinks to the single position rangeMin.
        if (d.rangeMax < d.rangeMin)
            d.rangeMax = d.rangeMin;
        apply(pos);
        return pos;
    }
    case SBM_GETRANGE:
        if (auto* p = reinterpret_cast<int*>(wParam))
            *p = d.rangeMin;
        if (auto* p = reinterpret_cast<int*>(lParam))
            *p = d.rangeMax;
        return 0;
    default:
        handled = false;
        return 0;
    }
}

// The gauge also counts from 0, so pos and set move by rangeMin. The messages that move the bar
// return the position it had before.
LRESULT ProgressProc(WndData& d, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    auto* g = static_cast<wxGauge*>(d.wx);
    handled = true;
    auto pos = [&] { return g->GetValue() + d.rangeMin; };
    auto set = [&](int p) {
        if (p < d.rangeMin)
            p = d.rangeMin;
        if (p > d.rangeMax)
            p = d.rangeMax;
        g->SetValue(p - d.rangeMin);
    };
    auto setRange = [&](int lo, int hi) {
        // The old position is taken before the range changes, then set again so that it is clamped
        // to the new range.
        int p = pos();
        LRESULT old = MAKELPARAM(static_cast<unsigned>(d.rangeMin), static_cast<unsigned>(d.rangeMax));
        d.rangeMin = lo;
        // The range is kept at least 1 wide, so that the gauge never gets a range of 0: 5 to 5
        // becomes 5 to 6.
        d.rangeMax = hi > lo ? hi : lo + 1;
        g->SetRange(d.rangeMax - d.rangeMin);
        set(p);
        return old;
    };
    switch (message)
    {
    case PBM_SETRANGE:
        // The two ends are signed 16-bit halves, so 0xFFF6 means -10. PBM_SETRANGE32 takes full
        // integers instead.
        return setRange(static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lParam))),
                        static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lParam))));
    case PBM_SETRANGE32: return setRange(static_cast<int>(static_cast<intptr_t>(wParam)), static_cast<int>(lParam));
    case PBM_GETPOS: return pos();
    case PBM_SETPOS: {
        int old = pos();
        set(static_cast<int>(static_cast<intptr_t>(wParam)));
        return old;
    }
    case PBM_DELTAPOS: {
        int old = pos();
        set(old + static_cast<int>(static_cast<intptr_t>(wParam)));
        return old;
    }
    case PBM_SETSTEP: {
        int old = d.step;
        d.step = static_cast<int>(static_cast<intptr_t>(wParam));
        return old;
    }
    case PBM_STEPIT: {
        int old = pos();
        // In a range of 0 to 100 with a step of 30, position 90 gives 120, which is 20 past the
        // end, and the bar goes to 20. Reaching exactly 100 does not wrap.
        int next = old + d.step;
        // Past the end the bar starts over from the beginning.
        if (next > d.rangeMax)
            next = d.rangeMin + (next - d.rangeMax);
        set(next);
        return old;
    }
    default:
        handled = false;
        return 0;
    }
}

// The notebook's pages are empty panels that stand for the tabs; the client data of each holds the
// item's parameter.
LRESULT TabProc(WndData& d, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    auto* nb = static_cast<wxNotebook*>(d.wx);
    handled = true;
    int index = static_cast<int>(static_cast<intptr_t>(wParam));
    int count = static_cast<int>(nb->GetPageCount());
    switch (message)
    {
    case TCM_GETITEMCOUNT: return count;
    case TCM_GETCURSEL: return nb->GetSelection();
    case TCM_SETCURSEL: {
        if (index < 0 || index >= count)
            return -1;
        int old = nb->GetSelection();
        // ChangeSelection raises no page events, so a tab chosen in code sends neither
        // TCN_SELCHANGING nor TCN_SELCHANGE.
        nb->ChangeSelection(static_cast<size_t>(index));
        return old;
    }
    case TCM_DELETEITEM:
        if (index < 0 || index >= count)
            return FALSE;
        // The panel is destroyed with its tab. The parameter is an untyped number to the notebook,
        // so anything it points to is left to the program.
        nb->DeletePage(static_cast<size_t>(index));
        return TRUE;
    case TCM_DELETEALLITEMS:
        nb->DeleteAllPages();
        return TRUE;
    case TCM_INSERTITEM_LAYER: {
        auto* item = reinterpret_cast<const TabItem*>(lParam);
        if (!item)
            return -1;
        // An index outside the present tabs appends; the answer is the position actually used.
        if (index < 0 || index > count)
            index = count;
        auto* page = new wxPanel(nb);
        page->SetClientData(reinterpret_cast<void*>(item->param));
        // Windows tab controls leave the selection alone when an item is added, except the first.
        nb->InsertPage(static_cast<size_t>(index), page, ToWx(item->text), count == 0);
        return index;
    }
    case TCM_GETITEM_LAYER: {
        auto* item = reinterpret_cast<TabItem*>(lParam);
        if (!item || index < 0 || index >= count)
            return FALSE;
        if (item->textOut)
            *item->textOut = FromWx(nb->GetPageText(static_cast<size_t>(index)));
        // Returned even when no text was asked for, which is how CTabCtrl::GetItemParam uses the
        // message.
        item->param = reinterpret_cast<LPARAM>(nb->GetPage(static_cast<size_t>(index))->GetClientData());
        return TRUE;
    }
    default:
        handled = false;
        return 0;
    }
}

// A plain window without content of its own, for statics that are neither text nor line and for
// the program's own classes.
class CLayerWindow : public wxWindow
{
public:
    CLayerWindow(wxWindow* parent, const wxPoint& pos, const wxSize& size, long style)
        : wxWindow(parent, wxID_ANY, pos, size, style)
    {
    }
};

// A window without a parent that refuses the focus, so showing it does not take the keyboard from
// the window the user is typing in.
class CLayerPopup : public wxPopupWindow
{
public:
    explicit CLayerPopup(bool bordered) : wxPopupWindow(nullptr, bordered ? wxBORDER_SIMPLE : wxBORDER_NONE) {}
    bool AcceptsFocus() const override { return false; }
};

} // namespace

// ---- Creation ---------------------------------------------------------------------------------

wxWindow* CreateWxForClass(const char* className, const char* text, DWORD style, DWORD exStyle, const RECT& rect,
                           wxWindow* parent, WndKind& kind)
{
    // Returns the new widget and sets kind to match it; both must agree for the casts elsewhere. A
    // parent owns its child widgets in the toolkit, so the caller does not delete them.
    wxPoint pos(rect.left, rect.top);
    wxSize size(rect.right - rect.left, rect.bottom - rect.top);
    // A negative size is cut to 0, as wx reads -1 as "choose a default".
    if (size.x < 0)
        size.x = 0;
    if (size.y < 0)
        size.y = 0;
    wxString label = ToWx(text);
    CString cls = ResolveWindowClassCopy(className);
    bool bordered = (style & WS_BORDER) || (exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
    wxWindow* w = nullptr;

    if (cls.CompareNoCase(WC_BUTTON) == 0)
    {
        DWORD type = style & BS_TYPEMASK;
        switch (type)
        {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE: {
            // The manual three-state box also lets the user reach the third state here; the
            // handler in BindControlEvents then undoes the step the toolkit made.
            long s = (type == BS_3STATE || type == BS_AUTO3STATE) ? (wxCHK_3STATE | wxCHK_ALLOW_3RD_STATE_FOR_USER) : wxCHK_2STATE;
            if (style & BS_LEFTTEXT)
                s |= wxALIGN_RIGHT;
            w = new wxCheckBox(parent, wxID_ANY, label, pos, size, s);
            kind = WndKind::CheckBox;
            break;
        }
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            w = CreateRadioButtonWx(parent, label, pos, size, style);
            kind = WndKind::RadioButton;
            break;
        case BS_GROUPBOX:
            w = new wxStaticBox(parent, wxID_ANY, label, pos, size);
            kind = WndKind::GroupBox;
            break;
        case BS_OWNERDRAW:
            w = CreateOwnerDrawButtonWx(parent, pos, size);
            kind = WndKind::OwnerDrawButton;
            break;
        default: {
            auto* b = new wxButton(parent, wxID_ANY, label, pos, size, wxBU_EXACTFIT);
            if (type == BS_DEFPUSHBUTTON)
                b->SetDefault();
            w = b;
            kind = WndKind::PushButton;
            break;
        }
        }
    }
    else if (cls.CompareNoCase(WC_EDIT) == 0)
    {
        long s = 0;
        // A field the program turned into a multi-line edit only so that it scrolls its text
        // (no Enter of its own, lower than two text lines) stays a one-line entry.
        bool convertedField = (style & ES_MULTILINE) && (style & ES_AUTOVSCROLL) && !(style & ES_WANTRETURN) &&
                              size.y < 2 * kDialogBaseUnitY;
        // ES_MULTILINE in the stored style does not tell which widget was made. Code that depends
        // on the widget must ask MultiLineWidget, which is false for a converted field.
        if ((style & ES_MULTILINE) && !convertedField)
        {
            s |= wxTE_MULTILINE;
            if (style & (WS_HSCROLL | ES_AUTOHSCROLL))
                s |= wxTE_DONTWRAP;
            if (style & ES_WANTRETURN)
                s |= wxTE_PROCESS_ENTER;
        }
        if (style & ES_PASSWORD)
            s |= wxTE_PASSWORD;
        if (style & ES_READONLY)
            s |= wxTE_READONLY;
        if (style & ES_RIGHT)
            s |= wxTE_RIGHT;
        else if (style & ES_CENTER)
            s |= wxTE_CENTRE;
        if (!bordered)
            s |= wxBORDER_NONE;
        CString t(text ? text : "");
        auto* edit = new wxTextCtrl(parent, wxID_ANY, ToWx(ToLf(t)), pos, size, s);
        if (s & wxTE_MULTILINE)
        {
            // Both helpers look for a scrolled window and so apply to the multi-line form alone.
            KeepScrollInRange(edit);
            ShowStyleScrollBars(edit, style);
        }
        w = edit;
        kind = WndKind::Edit;
    }
    else if (cls.CompareNoCase(WC_STATIC) == 0)
    {
        DWORD type = style & SS_TYPEMASK;
        if (type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT)
        {
            w = new wxStaticLine(parent, wxID_ANY, pos, size, type == SS_ETCHEDHORZ ? wxLI_HORIZONTAL : wxLI_VERTICAL);
            kind = WndKind::StaticLine;
        }
        else if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP)
        {
            long s = wxST_NO_AUTORESIZE;
            if (type == SS_CENTER)
                s |= wxALIGN_CENTRE_HORIZONTAL;
            else if (type == SS_RIGHT)
                s |= wxALIGN_RIGHT;
            if (style & SS_ENDELLIPSIS)
                s |= wxST_ELLIPSIZE_END;
            if (bordered || (style & SS_SUNKEN))
                s |= wxBORDER_SUNKEN;
            // Created without text; the caption is set at the end of this function, once the wrap
            // mode is known and with the prefix style taken into account.
            auto* st = new wxStaticText(parent, wxID_ANY, wxString(), pos, size, s);
            if (type != SS_SIMPLE && type != SS_LEFTNOWORDWRAP && !(style & SS_ENDELLIPSIS))
            {
                // Word wrap at the control's width, as the system's static text does.
                if (GtkWidget* gw = st->GetHandle(); gw && GTK_IS_LABEL(gw))
                {
                    gtk_label_set_line_wrap(GTK_LABEL(gw), TRUE);
                    gtk_label_set_line_wrap_mode(GTK_LABEL(gw), PANGO_WRAP_WORD_CHAR);
                }
            }
            w = st;
            kind = WndKind::Static;
        }
        else
        {
            // Static types without text or line, such as pictures, become a plain window.
            w = new CLayerWindow(parent, pos, size, bordered ? wxBORDER_SIMPLE : wxBORDER_NONE);
            kind = WndKind::Generic;
        }
    }
    else if (cls.CompareNoCase(WC_COMBOBOX) == 0)
    {
        // The closed box has the height of an edit; the template height is that of the list.
        wxSize closed(size.x, DialogUnitsToPixels(0, 0, 0, 12).Height());
        // The low two bits hold the combo type. CBS_SIMPLE and CBS_DROPDOWN both have an edit and
        // share the second branch.
        if ((style & 0x3) == CBS_DROPDOWNLIST)
        {
            w = new wxChoice(parent, wxID_ANY, pos, closed);
            kind = WndKind::ComboList;
        }
        else
        {
            w = new wxComboBox(parent, wxID_ANY, label, pos, closed, 0, nullptr, 0);
            kind = WndKind::Combo;
        }
    }
    else if (cls.CompareNoCase(WC_LISTBOX) == 0 && (style & LBS_OWNERDRAWFIXED))
    {
        w = CreateOwnerDrawListWx(parent, pos, size, style, bordered);
        kind = WndKind::OwnerDrawList;
    }
    else if (cls.CompareNoCase(WC_LISTBOX) == 0)
    {
        long s = wxLB_SINGLE;
        // The extended style wins when both multiple-selection styles are set.
        if (style & LBS_EXTENDEDSEL)
            s = wxLB_EXTENDED;
        else if (style & LBS_MULTIPLESEL)
            s = wxLB_MULTIPLE;
        if (style & LBS_DISABLENOSCROLL)
            s |= wxLB_ALWAYS_SB;
        w = new wxListBox(parent, wxID_ANY, pos, size, 0, nullptr, s);
        kind = WndKind::ListBox;
    }
    else if (cls.CompareNoCase(WC_SCROLLBAR) == 0)
    {
        auto* sb = new wxScrollBar(parent, wxID_ANY, pos, size, (style & SBS_VERT) ? wxSB_VERTICAL : wxSB_HORIZONTAL);
        // Range 101 with a thumb of 1 gives the positions 0 to 100.
        sb->SetScrollbar(0, 1, 101, 10);
        w = sb;
        kind = WndKind::ScrollBar;
    }
    else if (cls.CompareNoCase(WC_PROGRESS) == 0)
    {
        long s = (style & PBS_VERTICAL) ? wxGA_VERTICAL : wxGA_HORIZONTAL;
        if (style & PBS_SMOOTH)
            s |= wxGA_SMOOTH;
        w = new wxGauge(parent, wxID_ANY, 100, pos, size, s);
        kind = WndKind::Progress;
    }
    else if (cls.CompareNoCase(WC_TABCONTROL) == 0)
    {
        w = new wxNotebook(parent, wxID_ANY, pos, size);
        kind = WndKind::Tab;
    }
    else if (!parent && (style & WS_POPUP) && !(style & WS_CHILD))
    {
        // A popup of the program's own (a title tip): placed in screen coordinates, above the
        // other windows, never taking the keyboard focus.
        w = new CLayerPopup(bordered);
        w->Move(pos);
        kind = WndKind::Generic;
    }
    else
    {
        // Has to return before the common part below, which uses the widget without a test.
        if (!parent && !(style & WS_CHILD))
            return nullptr;  // top-level windows come from the dialog and frame classes
        w = new CLayerWindow(parent, pos, size, (bordered ? wxBORDER_SIMPLE : wxBORDER_NONE) | wxWANTS_CHARS);
        kind = WndKind::Generic;
    }
    if (!(style & WS_VISIBLE))
        w->Hide();
    if (style & WS_DISABLED)
        w->Disable();
    if (kind == WndKind::PushButton || kind == WndKind::CheckBox || kind == WndKind::RadioButton ||
        kind == WndKind::GroupBox || kind == WndKind::Static)
    {
        // SetLabelText takes "&" as a character, SetLabel as the mark of the mnemonic.
        // SetWindowTextImpl and GetWindowTextImpl make the same choice, so a text comes back as it
        // was set.
        if (kind == WndKind::Static && (style & SS_NOPREFIX))
            static_cast<wxControl*>(w)->SetLabelText(label);
        else
            static_cast<wxControl*>(w)->SetLabel(label);
        if (kind == WndKind::CheckBox || kind == WndKind::RadioButton)
            ShowIndicatorOnlyWhenBlank(w, label);
    }
    // Controls keep the size they are given, whatever size their content would like.
    w->SetMinSize(wxSize(0, 0));
    // The widget keeps the size it has now, and a side of 0 is taken from the rectangle. This
    // leaves a combo box at its closed height: a template rectangle 200 high does not stretch the
    // box to 200.
    w->SetSize(pos.x, pos.y, w->GetSize().x ? w->GetSize().x : size.x, w->GetSize().y ? w->GetSize().y : size.y);
    // These two are forced to the rectangle in both directions, whatever size the widget reports.
    if (kind == WndKind::ScrollBar || kind == WndKind::Progress)
        w->SetSize(size);
    return w;
}

// Makes the wrapper object that fits a kind, and the caller owns it. Group boxes are buttons and
// etched lines are statics, as in the system's classes; kinds not named here get a plain CWnd.
std::unique_ptr<CWnd> MakeLayerObject(WndKind kind)
{
    switch (kind)
    {
    case WndKind::PushButton:
    case WndKind::CheckBox:
    case WndKind::RadioButton:
    case WndKind::GroupBox:
    case WndKind::OwnerDrawButton: return std::make_unique<CButton>();
    case WndKind::Edit: return std::make_unique<CEdit>();
    case WndKind::Static:
    case WndKind::StaticLine: return std::make_unique<CStatic>();
    case WndKind::Combo:
    case WndKind::ComboList: return std::make_unique<CComboBox>();
    case WndKind::ListBox:
    case WndKind::OwnerDrawList: return std::make_unique<CListBox>();
    case WndKind::ScrollBar: return std::make_unique<CScrollBar>();
    case WndKind::Progress: return std::make_unique<CProgressCtrl>();
    case WndKind::Tab: return std::make_unique<CTabCtrl>();
    default: return std::make_unique<CWnd>();
    }
}

// Turns the lParam of WM_HSCROLL or WM_VSCROLL back into the bar. An unknown handle, another kind
// of control, or an object of another class all give null, so callers must test the result.
CScrollBar* MessageMapScrollBarFromHandle(LPARAM handle)
{
    WndData* d = FindWndData(reinterpret_cast<HWND>(handle));
    if (!d || d->kind != WndKind::ScrollBar)
        return nullptr;
    return dynamic_cast<CScrollBar*>(CWnd::FromHandle(d->hwnd));
}

// ---- Events -----------------------------------------------------------------------------------

void BindControlEvents(WndData& d)
{
    // Handlers capture the handle and not the WndData reference, which could dangle once the
    // window is destroyed. A handler that finds no data for it does nothing.
    HWND h = d.hwnd;
    wxWindow* w = d.wx;
    auto notify = [h](UINT code) {
        if (WndData* data = FindWndData(h))
            NotifyParentCommand(*data, code);
    };
    switch (d.kind)
    {
    case WndKind::PushButton:
        w->Bind(wxEVT_BUTTON, [notify](wxCommandEvent&) { notify(BN_CLICKED); });
        break;
    case WndKind::CheckBox:
        w->Bind(wxEVT_CHECKBOX, [h, notify](wxCommandEvent&) {
            WndData* data = FindWndData(h);
            if (!data)
                return;
            UINT type = data->style & BS_TYPEMASK;
            if (type == BS_CHECKBOX || type == BS_3STATE)
            {
                // A check box of the manual kinds keeps its state until the program sets it.
                auto* c = static_cast<wxCheckBox*>(data->wx);
                // The toolkit has already moved the box on by one state, and adding 2 modulo 3
                // goes one back: a click took 1 to 2, and (2 + 2) % 3 is 1 again. Setting it
                // raises no new event.
                if (c->Is3State())
                    c->Set3StateValue(static_cast<wxCheckBoxState>((c->Get3StateValue() + 2) % 3));
                else
                    c->SetValue(!c->GetValue());
            }
            notify(BN_CLICKED);
        });
        break;
    case WndKind::RadioButton:
        w->Bind(wxEVT_RADIOBUTTON, [h, notify](wxCommandEvent&) {
            // Runs before the notification, so the parent's handler finds the button's state
            // settled.
            if (WndData* data = FindWndData(h))
                RadioClicked(*data);
            notify(BN_CLICKED);
        });
        break;
    case WndKind::Edit:
        w->Bind(wxEVT_TEXT, [h, notify](wxCommandEvent&) {
            WndData* data = FindWndData(h);
            // While settingText is on, the change is the program's own: it is neither trimmed nor
            // reported.
            if (!data || data->settingText)
                return;
            if (MultiLineWidget(*data) && data->editLimit > 0)
            {
                auto* t = static_cast<wxTextCtrl*>(data->wx);
                long length = t->GetLastPosition();
                // A text that was already past the limit (set in code) keeps its length.
                long allowed = data->textLength > data->editLimit ? data->textLength : data->editLimit;
                // With a limit of 5 and a text of 8 set in code, 8 is allowed. Typing one more
                // gives length 9 and an excess of 1, and the text goes back to 8.
                data->textLength = length;
                if (length > allowed && wxTheApp)
                {
                    // What was entered beyond the limit ends at the caret. It is taken out once
                    // GTK has finished the insertion, since changing the text inside it breaks
                    // GTK's positions.
                    long excess = length - allowed;
                    long caret = t->GetInsertionPoint();
                    wxTheApp->CallAfter([h, excess, caret] {
                        WndData* d = FindWndData(h);
                        if (!d || d->destroying)
                            return;
                        auto* tc = static_cast<wxTextCtrl*>(d->wx);
                        // The text may have changed before the deferred call runs; if the noted
                        // range no longer lies inside it, nothing is removed.
                        if (caret < excess || caret > tc->GetLastPosition())
                            return;
                        // The removal raises wxEVT_TEXT in turn. The flag keeps that event out of
                        // the handler above, and the notifications are sent by hand afterwards.
                        d->settingText = true;
                        tc->Remove(caret - excess, caret);
                        d->settingText = false;
                        d->textLength = tc->GetLastPosition();
                        NotifyParentCommand(*d, EN_MAXTEXT);
                        // The parent's answer to one notification may destroy the edit, so its
                        // data is looked up again before d is used for the next.
                        if (FindWndData(h))
                            NotifyParentCommand(*d, EN_UPDATE);
                        if (FindWndData(h))
                            NotifyParentCommand(*d, EN_CHANGE);
                    });
                }
            }
            // Needed after each change, since a text that was over the limit may now fit and the
            // widget's own limit can come back.
            ApplyEditLimit(*data);
            notify(EN_UPDATE);
            notify(EN_CHANGE);
        });
        w->Bind(wxEVT_TEXT_MAXLEN, [notify](wxCommandEvent&) { notify(EN_MAXTEXT); });
        BindEditBehaviour(d);
        break;
    case WndKind::Combo:
        w->Bind(wxEVT_TEXT, [h, notify](wxCommandEvent&) {
            WndData* data = FindWndData(h);
            if (!data)
                return;
            // Done before the settingText test, because the limit must follow the text whoever
            // changed it.
            ApplyEditLimit(*data);
            // As on the system, text the program sets (its own text, a chosen item) is not an
            // edit: the notifications are for what the user types.
            if (data->settingText)
                return;
            notify(CBN_EDITUPDATE);
            notify(CBN_EDITCHANGE);
        });
        [[fallthrough]];
    case WndKind::ComboList:
        // The editable combo reaches this by falling through from the case above, and the two
        // widgets report a choice by different events.
        w->Bind(d.kind == WndKind::Combo ? wxEVT_COMBOBOX : wxEVT_CHOICE, [notify](wxCommandEvent&) {
            notify(CBN_SELCHANGE);
            notify(CBN_SELENDOK);
        });
        w->Bind(wxEVT_COMBOBOX_DROPDOWN, [h, notify](wxCommandEvent&) {
            if (WndData* data = FindWndData(h))
                data->dropped = true;
            notify(CBN_DROPDOWN);
        });
        w->Bind(wxEVT_COMBOBOX_CLOSEUP, [h, notify](wxCommandEvent&) {
            if (WndData* data = FindWndData(h))
                data->dropped = false;
            notify(CBN_CLOSEUP);
        });
        break;
    case WndKind::ListBox:
        w->Bind(wxEVT_LISTBOX, [h, notify](wxCommandEvent&) {
            // Without LBS_NOTIFY the list stays silent towards its parent.
            if (WndData* data = FindWndData(h); data && (data->style & LBS_NOTIFY))
                notify(LBN_SELCHANGE);
        });
        w->Bind(wxEVT_LISTBOX_DCLICK, [h, notify](wxCommandEvent&) {
            if (WndData* data = FindWndData(h); data && (data->style & LBS_NOTIFY))
                notify(LBN_DBLCLK);
        });
        break;
    case WndKind::ScrollBar: {
        auto bind = [h, w](const wxEventTypeTag<wxScrollEvent>& type, UINT code) {
            w->Bind(type, [h, code](wxScrollEvent& e) {
                WndData* data = FindWndData(h);
                HWND parent = data ? GetParent(h) : nullptr;
                if (!parent)
                    return;
                UINT msg = (data->style & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
                // The position is moved back into the program's range and packed into the high
                // word, so it has 16 bits: -5 arrives as 0xFFFB. A bar with a wider range has to
                // be asked with SBM_GETPOS.
                int pos = e.GetPosition() + data->rangeMin;
                ::SendMessage(parent, msg, MAKEWPARAM(code, static_cast<unsigned>(pos)), reinterpret_cast<LPARAM>(h));
            });
        };
        bind(wxEVT_SCROLL_LINEUP, SB_LINEUP);
        bind(wxEVT_SCROLL_LINEDOWN, SB_LINEDOWN);
        bind(wxEVT_SCROLL_PAGEUP, SB_PAGEUP);
        bind(wxEVT_SCROLL_PAGEDOWN, SB_PAGEDOWN);
        bind(wxEVT_SCROLL_THUMBTRACK, SB_THUMBTRACK);
        bind(wxEVT_SCROLL_THUMBRELEASE, SB_THUMBPOSITION);
        bind(wxEVT_SCROLL_TOP, SB_TOP);
        bind(wxEVT_SCROLL_BOTTOM, SB_BOTTOM);
        bind(wxEVT_SCROLL_CHANGED, SB_ENDSCROLL);
        break;
    }
    case WndKind::Tab:
        w->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, [h](wxBookCtrlEvent& e) {
            WndData* data = FindWndData(h);
            HWND parent = data ? GetParent(h) : nullptr;
            if (!parent)
                return;
            // The header lives on the stack, which is enough because the message is sent and
            // answered before this handler goes on. The parent must not keep its address.
            NMHDR hdr{h, static_cast<UINT_PTR>(data->id), TCN_SELCHANGING};
            // A nonzero answer refuses the change and the notebook stays on its page.
            if (::SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(data->id), reinterpret_cast<LPARAM>(&hdr)))
                e.Veto();
        });
        w->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [h](wxBookCtrlEvent&) {
            WndData* data = FindWndData(h);
            HWND parent = data ? GetParent(h) : nullptr;
            if (!parent)
                return;
            NMHDR hdr{h, static_cast<UINT_PTR>(data->id), TCN_SELCHANGE};
            ::SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(data->id), reinterpret_cast<LPARAM>(&hdr));
        });
        break;
    default:
        break;
    }
}

// ---- Text and default procedures --------------------------------------------------------------

void SetWindowTextImpl(WndData& d, const CString& text)
{
    switch (d.kind)
    {
    case WndKind::Dialog:
    case WndKind::Frame:
        // A dialog may also sit on a widget that is no top-level window and has no title; its text
        // is then kept in d.text, where GetWindowTextImpl looks for it.
        if (auto* tl = dynamic_cast<wxTopLevelWindow*>(d.wx))
            tl->SetTitle(ToWx(text));
        else
            d.text = text;
        break;
    case WndKind::PushButton:
    case WndKind::CheckBox:
    case WndKind::RadioButton:
    case WndKind::GroupBox:
        static_cast<wxControl*>(d.wx)->SetLabel(ToWx(text));
        // Comes after SetLabel, and must be repeated for every new caption: a blank one takes the
        // label out of the button, a real one puts it back.
        if (d.kind == WndKind::CheckBox || d.kind == WndKind::RadioButton)
            ShowIndicatorOnlyWhenBlank(d.wx, ToWx(text));
        break;
    case WndKind::Static:
        if (d.style & SS_NOPREFIX)
            static_cast<wxControl*>(d.wx)->SetLabelText(ToWx(text));
        else
            static_cast<wxControl*>(d.wx)->SetLabel(ToWx(text));
        break;
    case WndKind::Edit: {
        auto* t = static_cast<wxTextCtrl*>(d.wx);
        if (MultiLineWidget(d))
        {
            // The system sends no EN_CHANGE when a multi-line edit's text is set.
            d.settingText = true;
            t->ChangeValue(ToWx(ToLf(text)));
            d.settingText = false;
            d.textLength = t->GetLastPosition();
        }
        else
        {
            // The limit is lifted first so that a longer text goes in whole, then set again if the
            // text fits. SetValue, unlike ChangeValue, raises the text event, so a single-line
            // edit does report EN_UPDATE and EN_CHANGE.
            t->SetMaxLength(0);
            t->SetValue(ToWx(text));
            ApplyEditLimit(d);
        }
        break;
    }
    case WndKind::Combo: {
        TextSetInCode guard(d);
        static_cast<wxComboBox*>(d.wx)->SetMaxLength(0);
        static_cast<wxComboBox*>(d.wx)->ChangeValue(ToWx(text));
        ApplyEditLimit(d);
        break;
    }
    case WndKind::ComboList: {
        auto* c = static_cast<wxChoice*>(d.wx);
        // Selects the entry with this text; if there is none, the selection stays as it was.
        c->SetStringSelection(ToWx(text));
        break;
    }
    default:
        d.text = text;
        // Kinds without a text of their own keep it in d.text, and the repaint lets a window that
        // draws it show the new one.
        d.wx->Refresh();
        break;
    }
}

CString GetWindowTextImpl(const WndData& d)
{
    switch (d.kind)
    {
    case WndKind::Dialog:
    case WndKind::Frame:
        if (auto* tl = dynamic_cast<wxTopLevelWindow*>(d.wx))
            return FromWx(tl->GetTitle());
        return d.text;
    case WndKind::PushButton:
    case WndKind::CheckBox:
    case WndKind::RadioButton:
    case WndKind::GroupBox:
        return FromWx(static_cast<wxControl*>(d.wx)->GetLabel());
    case WndKind::Static:
        if (d.style & SS_NOPREFIX)
            return FromWx(static_cast<wxControl*>(d.wx)->GetLabelText());
        return FromWx(static_cast<wxControl*>(d.wx)->GetLabel());
    case WndKind::Edit: {
        CString t = FromWx(static_cast<wxTextCtrl*>(d.wx)->GetValue());
        // Line breaks come back as CR LF, so "a", a break and "b" are 4 characters here but 3
        // positions in the widget.
        return MultiLineWidget(d) ? ToCrLf(t) : t;
    }
    case WndKind::Combo: return FromWx(static_cast<wxComboBox*>(d.wx)->GetValue());
    case WndKind::ComboList: return FromWx(static_cast<wxChoice*>(d.wx)->GetStringSelection());
    default: return d.text;
    }
}

// Entry point for messages that the control's object has not dealt with. handled tells the caller
// whether the return value is an answer; kinds without a procedure leave it false.
LRESULT ControlDefProc(WndData& d, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = false;
    switch (d.kind)
    {
    case WndKind::Edit: return EditProc(d, message, wParam, lParam, handled);
    case WndKind::PushButton:
    case WndKind::CheckBox:
    case WndKind::RadioButton:
    case WndKind::OwnerDrawButton: return ButtonProc(d, message, wParam, lParam, handled);
    case WndKind::Combo:
        if (message == WM_CHAR)
        {
            // Set for every WM_CHAR, so control codes other than backspace are swallowed without
            // effect.
            handled = true;
            auto* c = static_cast<wxComboBox*>(d.wx);
            if (wParam == VK_BACK)
            {
                long from = 0, to = 0;
                c->GetSelection(&from, &to);
                if (from != to)
                    c->Remove(from, to);
                else if (from > 0)
                    c->Remove(from - 1, from);
            }
            else if (wParam >= 32)
            {
                // A typed character replaces the selection, as in an edit.
                long from = 0, to = 0;
                c->GetSelection(&from, &to);
                if (from != to)
                    c->Remove(from, to);
                c->WriteText(ToWx(CString(static_cast<char>(wParam))));
            }
            return 0;
        }
        [[fallthrough]];
    case WndKind::ComboList:
        if (message == CB_GETDROPPEDCONTROLRECT && d.kind != WndKind::ListBox)
        {
            // The box with its list, in screen coordinates.
            handled = true;
            auto* r = reinterpret_cast<RECT*>(lParam);
            if (!r)
                return FALSE;
            RECT box{};
            ::GetWindowRect(d.hwnd, &box);
            int closed = d.wx->GetSize().y;
            // The list's height counts from the top of the box. With a closed height of 24 and a
            // droppedHeight of 200 the rectangle is 200 high; with none set it is the closed box
            // itself.
            int height = d.droppedHeight > closed ? d.droppedHeight : closed;
            *r = RECT{box.left, box.top, box.right, box.top + height};
            return TRUE;
        }
        [[fallthrough]];
    case WndKind::ListBox: return ListLikeProc(d, message, wParam, lParam, handled);
    case WndKind::OwnerDrawList: return OwnerDrawListProc(d, message, wParam, lParam, handled);
    case WndKind::ScrollBar: return ScrollProc(d, message, wParam, lParam, handled);
    case WndKind::Progress: return ProgressProc(d, message, wParam, lParam, handled);
    case WndKind::Tab: return TabProc(d, message, wParam, lParam, handled);
    default: return 0;
    }
}

// ---- Control classes --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CButton, CWnd)
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CListBox, CWnd)
    ON_WM_DRAWITEM_REFLECT()
    {WM_REFLECT_BASE + WM_MEASUREITEM, 0, 0, 0,
     AFX_THUNK(AFX_SELF->MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(c_.lParam)); return TRUE;)},
    {WM_REFLECT_BASE + WM_VKEYTOITEM, 0, 0, 0,
     AFX_THUNK(return AFX_SELF->VKeyToItem(LOWORD(c_.wParam), HIWORD(c_.wParam));)},
    {WM_REFLECT_BASE + WM_CHARTOITEM, 0, 0, 0,
     AFX_THUNK(return AFX_SELF->CharToItem(LOWORD(c_.wParam), HIWORD(c_.wParam));)},
END_MESSAGE_MAP()

void CComboBox::GetLBText(int index, CString& text) const
{
    // The length is asked first because CB_GETLBTEXT writes without knowing the buffer's size. A
    // bad index gives a length below 0 and an empty text.
    int n = GetLBTextLen(index);
    if (n < 0)
    {
        text.Empty();
        return;
    }
    // One byte more than the length, for the terminating zero that CopyItemText writes.
    char* b = text.GetBuffer(n + 1);
    int got = static_cast<int>(::SendMessage(m_hWnd, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(b)));
    text.ReleaseBuffer(got < 0 ? 0 : got);
}

void CListBox::GetText(int index, CString& text) const
{
    int n = GetTextLen(index);
    if (n < 0)
    {
        text.Empty();
        return;
    }
    char* b = text.GetBuffer(n + 1);
    int got = static_cast<int>(::SendMessage(m_hWnd, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(b)));
    // If the second message fails, the string is closed at length 0 instead of keeping what the
    // buffer held.
    text.ReleaseBuffer(got < 0 ? 0 : got);
}

// Returns the position of the new tab; an index out of range appends. A null text makes an empty
// tab label.
int CTabCtrl::InsertItem(int index, const char* text, LPARAM param)
{
    TabItem item;
    item.text = text ? text : "";
    item.param = param;
    return static_cast<int>(SendMessage(TCM_INSERTITEM_LAYER, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

// An index out of range leaves the local string untouched, so the result is empty.
CString CTabCtrl::GetItemText(int index) const
{
    CString t;
    TabItem item;
    item.textOut = &t;
    ::SendMessage(m_hWnd, TCM_GETITEM_LAYER, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return t;
}

LPARAM CTabCtrl::GetItemParam(int index) const
{
    TabItem item;
    ::SendMessage(m_hWnd, TCM_GETITEM_LAYER, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    // Stays 0 for an index out of range, which cannot be told from a tab whose parameter is 0.
    return item.param;
}

// Converts a rectangle in dialog units, 4 to the base width and 8 to the base height.
CRect DialogUnitsToPixels(int x, int y, int cx, int cy)
{
    // The far edges are converted as positions rather than as sizes, so that neighbouring controls
    // still meet after rounding. With a base width of 7, x 1 and cx 2 give edges 2 and 5, a width
    // of 3, where converting cx alone would give 4.
    return CRect(MulDiv(x, kDialogBaseUnitX, 4), MulDiv(y, kDialogBaseUnitY, 8), MulDiv(x + cx, kDialogBaseUnitX, 4),
                 MulDiv(y + cy, kDialogBaseUnitY, 8));
}
