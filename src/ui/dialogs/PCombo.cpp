/*
 * Drives a combo box that asks its parent before a change, reports it afterwards and is bound to a
 * connector. storedText holds the current text with or without a window: Attach selects it,
 * ReadSelection refreshes it from the window and OnDestroy saves it a last time. Notifications
 * arrive in OnControlCommand, which writes the connector and then tells the parent. Items may
 * carry a heap-allocated key as their item data; then the key, not the text, goes to and from the
 * connector. Such keys must be freed before their items are removed.
 */
#include "ui/dialogs/PCombo.h"

#include "platform/gdi/DC.h"
#include "platform/gui/PaintDC.h"
#include "platform/gui/SystemInfo.h"
#include "ui/dialogs/PDialog.h"
#include "ui/dialogs/RButtonMenu.h"
#include "values/StrUtil.h"

#include <cstdlib>

namespace {

constexpr UINT kSetDroppedWidth = 0x0160;
// Posted to itself: the widget places its caret after a change has been reported, so the
// completion follows once the typed character is in place.
constexpr UINT kCompleteTyping = 0x8118;
constexpr int kTypeAheadChars = 99;

// Item data is taken to be null or a CString allocated by InsertItemWithKey. Other data stored on
// an item would be read, and deleted, as a string.
CString* KeyOf(CComboBox& combo, int index)
{
    uintptr_t data = combo.GetItemData(index);
    if (data == static_cast<uintptr_t>(CB_ERR))
        return nullptr;
    return reinterpret_cast<CString*>(data);
}

template <typename Add>
void ForEachTabField(const CString& text, Add add)
{
    // Empty fields are skipped: "a\t\tb" yields a and b, and a tab at the end adds nothing.
    int start = 0;
    int n = text.GetLength();
    while (start <= n)
    {
        int tab = text.Find('\t', start);
        int end = tab < 0 ? n : tab;
        if (end > start)
            add(text.Mid(start, end - start));
        if (tab < 0)
            break;
        start = tab + 1;
    }
}

} // namespace

// ---- Free routines ----------------------------------------------------------------------------

int SelectTextOrSetText(CWnd* combo, const char* text)
{
    if (!combo || !combo->m_hWnd)
        return -1;
    CString t;
    if (text)
        t = text;
    else
        combo->GetWindowText(t);
    // Starting at -1 searches the whole list, and the match ignores case.
    int index = static_cast<int>(combo->SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                    reinterpret_cast<LPARAM>(t.GetString())));
    combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index < 0 ? -1 : index), 0);
    // Clearing the selection also clears the edit field, so text that is not in the list has to be
    // written after CB_SETCURSEL.
    if (index < 0 && text)
        combo->SetWindowText(text);
    return index < 0 ? -1 : index;
}

void AutoCompleteFromList(CWnd* combo, int& typedLength)
{
    if (!combo || !combo->m_hWnd)
        return;
    CString typed;
    combo->GetWindowText(typed);
    typed = typed.Left(kTypeAheadChars);
    int n = typed.GetLength();
    // An unchanged length means nothing to complete. After "ber" became "berlin" with "lin"
    // selected, Backspace leaves "ber": 3 equals the remembered 3, so the ending is not put
    // straight back.
    if (n != typedLength && n != 0)
    {
        int count = static_cast<int>(combo->SendMessage(CB_GETCOUNT));
        bool equal = false;
        int found = -1;
        for (int i = 0; i < count; ++i)
        {
            CString item;
            static_cast<CComboBox*>(combo)->GetLBText(i, item);
            item = item.Left(kTypeAheadChars);
            if (CompareNoCaseSv(item.GetString(), typed.GetString()) == 0)
                equal = true;
            else if (found < 0 && item.GetLength() >= n && CompareNoCaseSv(item.Left(n).GetString(), typed.GetString()) == 0)
                found = i;
        }
        // An exact match suppresses completion: with Ann and Anna in the list, typing "Ann" stays
        // as it is. Otherwise the first item that begins with the typed text is used.
        if (!equal && found >= 0)
        {
            CString item;
            static_cast<CComboBox*>(combo)->GetLBText(found, item);
            // The user's letters keep the case they were typed in.
            CString completed = typed + item.Mid(n);
            // Choosing the item writes its own text; the typed letters go over it again.
            SelectTextOrSetText(combo, completed);
            combo->SetWindowText(completed);
            // The selection runs from the end of the typed part to the end of the text (0xFFFF is
            // -1), so the next key typed replaces the proposed ending. For "be" completed to
            // "berlin", n is 2 and "rlin" is selected.
            combo->SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(static_cast<unsigned>(n), 0xFFFFu));
        }
    }
    // Holds the length of the typed part, not of the completed text; the comparison above depends
    // on that.
    typedLength = n;
}

// ---- CPCombo ----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPCombo, CComboBox)
    ON_MESSAGE(CPM_COMMAND, OnControlCommand)
    ON_MESSAGE(CPM_QUERYCHANGE, OnEditQueryChange)
    ON_MESSAGE(CPM_CHANGED, OnEditChanged)
    ON_MESSAGE(CPM_REFUSED, OnEditRefused)
    ON_MESSAGE(CPM_REJECTEDKEY, OnRejectedKey)
    ON_MESSAGE(CPM_GETCOLOR, OnGetColor)
    ON_MESSAGE(CPM_ISVALID, OnIsValid)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_SYSKEYDOWN, OnSysKeyDown)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_CONTEXTMENU()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
    ON_MESSAGE(kCompleteTyping, OnCompleteTyping)
END_MESSAGE_MAP()

LRESULT CPCombo::OnCompleteTyping(WPARAM, LPARAM)
{
    // Cleared before completing, so that a later edit can post the message again.
    completionPending = false;
    if (typeAhead)
        AutoCompleteFromList(this, typedLength);
    return 0;
}

CPCombo::CPCombo()
{
    editPart.ownsUpDown = 1;
}

CPCombo::~CPCombo()
{
    ReleaseConnector();
}

int CPCombo::Attach(CWnd* dialog, int id, WORD flags)
{
    // A combo that already has its window is not subclassed again; only the owner, edit part and
    // selection are set up.
    if (!m_hWnd && dialog)
        SubclassDlgItem(static_cast<UINT>(id), dialog);
    if (dynamic_cast<CPDialog*>(dialog))
        SetOwner(dialog, id);
    else
        m_id = id;
    // Only combos with an editable field have an EDIT child. A plain drop-down list leaves
    // hasEditPart as it was, and the other methods then use the selection.
    for (CWnd* c = GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
        if (c->GetWindowClassName().CompareNoCase("EDIT") == 0)
        {
            editPart.AttachWindow(c->m_hWnd, flags);
            hasEditPart = 1;
            break;
        }
    // Text assigned before the window existed is selected now. If the list lacks it, the selection
    // is cleared and the edit part, if there is one, still shows the text.
    int index = FindStringExact(-1, storedText);
    SetCurSel(index);
    ShowStoredInEditPart();
    inputFlags = flags;
    return 1;
}

void CPCombo::ShowStoredInEditPart()
{
    if (!hasEditPart)
        return;
    editPart.SetText(storedText);
    if (GetFocus() == &editPart && IsEnterMovesOn())
        SelectEditTextOnFocus(&editPart);
}

void CPCombo::ReadSelection()
{
    // Without a window storedText is the only copy of the value, so it stays untouched.
    if (!m_hWnd)
        return;
    if (hasEditPart)
    {
        storedText = editPart.GetText();
        return;
    }
    // The low two style bits hold the combo type. CBS_DROPDOWNLIST is 3, both bits set, so the
    // whole field has to be compared rather than one bit tested.
    if ((GetStyle() & 0x3) != CBS_DROPDOWNLIST)
    {
        GetWindowText(storedText);
        return;
    }
    int sel = GetCurSel();
    if (sel < 0)
        storedText.Empty();
    else
        GetLBText(sel, storedText);
}

CString CPCombo::GetText()
{
    ReadSelection();
    return storedText;
}

void CPCombo::SelectText(const CString& text)
{
    typedLength = 0;
    int index = m_hWnd ? FindStringExact(-1, text) : -1;
    if (m_hWnd)
        SetCurSel(index);
    // A plain drop-down list cannot show text that is not among its items, so the stored text is
    // emptied to agree with the cleared selection. The other kinds keep it.
    if (m_hWnd && index < 0 && !hasEditPart && (GetStyle() & 0x3) == CBS_DROPDOWNLIST)
        storedText.Empty();
    else
        storedText = text;
    if (m_hWnd && index < 0 && (GetStyle() & 0x3) != CBS_DROPDOWNLIST && !hasEditPart)
        SetWindowText(text);
    ShowStoredInEditPart();
}

CPCombo& CPCombo::operator=(CPCombo& other)
{
    // The other combo's text may have changed on screen since it was last read. Only the text is
    // taken over, not items or keys.
    other.ReadSelection();
    SelectText(other.storedText);
    return *this;
}

int CPCombo::InsertString(int position, const char* text)
{
    // An item that differs from the stored text only in case is inserted in the stored spelling
    // and selected. With "abc" stored, inserting "ABC" adds "abc" and selects it, so a value may
    // be set before the list is filled.
    const char* used = storedText.CompareNoCase(text ? text : "") == 0 ? storedText.GetString() : text;
    int index = CComboBox::InsertString(position, used);
    if (index >= 0 && !storedText.IsEmpty() && storedText == used)
        SetCurSel(index);
    return index;
}

int CPCombo::AddString(const char* text)
{
    // Position -1 appends at the end, even in a combo with the sort style.
    return InsertString(-1, text);
}

int CPCombo::DeleteString(int index)
{
    if (index < 0 || index >= GetCount())
        return -1;
    // The key can be reached only through the item, so it must be freed first.
    FreeItemKey(index);
    return CComboBox::DeleteString(static_cast<UINT>(index));
}

void CPCombo::FreeAllKeys()
{
    if (!hasItemKeys || !m_hWnd)
        return;
    for (int i = 0; i < GetCount(); ++i)
        FreeItemKey(i);
    hasItemKeys = false;
}

void CPCombo::ResetContent(bool reselect)
{
    // The base call clears the window's items but not storedText. Without reselect the text is
    // kept, and a refill through InsertString selects the matching item again.
    CString copy = storedText;
    FreeAllKeys();
    CComboBox::ResetContent();
    if (reselect)
        SelectText(copy);
}

void CPCombo::AddTabbedList(const char* text)
{
    CString t(text ? text : "");
    if (t.IsEmpty())
        return;
    ForEachTabField(t, [this](const CString& f) { InsertString(-1, f); });
    AutoDropWidth();
}

void CPCombo::AddTabbedList(unsigned resourceId)
{
    AddTabbedList(LoadResString(resourceId));
}

void CPCombo::AddTabbedKeyList(const char* text)
{
    CString t(text ? text : "");
    if (t.IsEmpty())
        return;
    ForEachTabField(t, [this](const CString& f) {
        // "Red|1" becomes the item Red with key 1. The split is at the first bar; a field without
        // one gets an empty key.
        int bar = f.Find('|');
        InsertItemWithKey(-1, bar < 0 ? f : f.Left(bar), bar < 0 ? "" : f.Mid(bar + 1).GetString());
    });
    AutoDropWidth();
}

void CPCombo::AddTabbedKeyList(unsigned resourceId)
{
    AddTabbedKeyList(LoadResString(resourceId));
}

void CPCombo::AddCodeTable(const PComboCode* table)
{
    if (!table)
        return;
    // The table ends at code -1 or at a null text, whichever comes first, so -1 cannot serve as a
    // key here.
    for (const PComboCode* e = table; e->code != -1 && e->text; ++e)
        InsertItemWithIntKey(-1, e->text, e->code);
}

void CPCombo::AutoDropWidth()
{
    if (!m_hWnd)
        return;
    CClientDC dc(this);
    int widest = 0;
    for (int i = 0; i < GetCount(); ++i)
    {
        CString t;
        GetLBText(i, t);
        int w = dc.GetTextExtent(t).cx;
        if (w > widest)
            widest = w;
    }
    // Borders and scroll bar are added to the text width: a widest item of 100 pixels, edges of 2
    // and a scroll bar of 17 give 100 + 4 + 17 = 121.
    SendMessage(kSetDroppedWidth, static_cast<WPARAM>(widest + 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL)));
}

// ---- Keys -------------------------------------------------------------------------------------

int CPCombo::InsertItemWithKey(int position, const char* text, const char* key)
{
    int index = InsertString(position, text);
    // The key is allocated only once the item exists, so a failed insertion leaves no string
    // without an owner.
    if (index >= 0)
    {
        SetItemData(index, reinterpret_cast<uintptr_t>(new CString(key ? key : "")));
        hasItemKeys = true;
    }
    return index;
}

int CPCombo::AddItemWithKey(const char* text, const char* key)
{
    return InsertItemWithKey(-1, text, key);
}

int CPCombo::InsertItemWithIntKey(int position, const char* text, int key)
{
    CString k;
    k.Format("%d", key);
    return InsertItemWithKey(position, text, k);
}

int CPCombo::AddItemWithIntKey(const char* text, int key)
{
    return InsertItemWithIntKey(-1, text, key);
}

void CPCombo::FreeItemKey(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    delete KeyOf(*this, index);
    // Zeroing the item data keeps a second call from deleting the same string again.
    SetItemData(index, 0);
}

CString CPCombo::GetItemKey(int index)
{
    if (!hasItemKeys || index < 0)
        return CString();
    CString* key = KeyOf(*this, index);
    return key ? *key : CString();
}

int CPCombo::GetSelectedKey(CString& key)
{
    int sel = GetCurSel();
    key = GetItemKey(sel);
    return sel;
}

int CPCombo::GetSelectedIntKey(int& key)
{
    CString k;
    int sel = GetSelectedKey(k);
    // Key 0, a missing key and a key that does not start with a number all give 0. The returned
    // index, -1 without a selection, tells whether an item was chosen.
    key = k.IsEmpty() ? 0 : static_cast<int>(std::strtol(k.GetString(), nullptr, 10));
    return sel;
}

int CPCombo::FindItemByKey(const char* key)
{
    if (!hasItemKeys)
        return -1;
    // The comparison ignores case and the first match wins. A null key is treated as empty, which
    // also matches an item without a key.
    for (int i = 0; i < GetCount(); ++i)
        if (GetItemKey(i).CompareNoCase(key ? key : "") == 0)
            return i;
    return -1;
}

int CPCombo::SelectByKey(const char* key)
{
    int index = FindItemByKey(key);
    // An unknown key gives -1, which clears the selection instead of leaving the old item chosen.
    SetCurSel(index);
    return index;
}

int CPCombo::SelectByIntKey(int key)
{
    CString k;
    k.Format("%d", key);
    return SelectByKey(k);
}

// ---- Binding ----------------------------------------------------------------------------------

void CPCombo::LoadFromConnector()
{
    CString value = GetConnectorText(inputFlags);
    if (hasItemKeys)
    {
        // SelectByKey moves only the selection, so ReadSelection must follow to bring storedText
        // into line.
        SelectByKey(value);
        ReadSelection();
        return;
    }
    storedText = value;
    if (m_hWnd)
        SelectTextOrSetText(this, value);
}

void CPCombo::StoreToConnector()
{
    if (hasItemKeys)
    {
        // With nothing selected the key is empty, and that empty text is what the connector
        // receives.
        CString key;
        GetSelectedKey(key);
        SetConnectorText(key);
        return;
    }
    ReadSelection();
    SetConnectorText(storedText);
}

// ---- Messages ---------------------------------------------------------------------------------

LRESULT CPCombo::OnControlCommand(WPARAM wParam, LPARAM lParam)
{
    CWnd* parent = GetParent();
    switch (HIWORD(wParam))
    {
    case CBN_SELCHANGE: {
        // CBN_SELCHANGE arrives before the widget updates its edit field, so the text is taken
        // from the list. It must reach the edit part before StoreToConnector, which reads it back
        // from there when the items have no keys.
        int sel = GetCurSel();
        if (sel < 0)
            storedText.Empty();
        else
            GetLBText(sel, storedText);
        if (hasEditPart)
            editPart.SetText(storedText);
        // Stored before the parent is told, so that its handlers find the new value in the
        // connector.
        StoreToConnector();
        if (parent)
        {
            parent->SendMessage(CPM_CHANGED, wParam, lParam);
            parent->SendMessage(CPM_EDITDONE, wParam, lParam);
        }
        break;
    }
    case CBN_SETFOCUS:
        if (parent)
            parent->SendMessage(CPM_GOTFOCUS, wParam, lParam);
        break;
    case CBN_KILLFOCUS:
        if (parent)
        {
            parent->SendMessage(CPM_LOSTFOCUS, wParam, lParam);
            if (editDoneOnKillFocus)
                parent->SendMessage(CPM_EDITDONE, wParam, lParam);
        }
        break;
    case CBN_EDITCHANGE:
        // Several edits before the posted message is handled share one completion.
        if (typeAhead && !completionPending)
        {
            completionPending = true;
            PostMessage(kCompleteTyping);
        }
        StoreToConnector();
        if (parent)
            parent->SendMessage(CPM_CHANGED, wParam, lParam);
        break;
    default: break;
    }
    return 1;
}

LRESULT CPCombo::OnEditQueryChange(WPARAM, LPARAM)
{
    CWnd* parent = GetParent();
    // The question is passed on with the combo's own id and window, so the dialog deals with the
    // combo and not with its inner edit field. Without a parent the change is allowed.
    return parent ? parent->SendMessage(CPM_QUERYCHANGE, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(m_hWnd))
                  : 1;
}

LRESULT CPCombo::OnEditChanged(WPARAM, LPARAM)
{
    return NotifyParentOfControl(this, CPM_CHANGED);
}

LRESULT CPCombo::OnEditRefused(WPARAM, LPARAM)
{
    return NotifyParentOfControl(this, CPM_REFUSED);
}

LRESULT CPCombo::OnRejectedKey(WPARAM wParam, LPARAM lParam)
{
    CWnd* parent = GetParent();
    return parent ? parent->SendMessage(CPM_REJECTEDKEY, wParam, lParam) : 0;
}

LRESULT CPCombo::OnGetColor(WPARAM, LPARAM)
{
    return colourClass;
}

LRESULT CPCombo::OnIsValid(WPARAM wParam, LPARAM lParam)
{
    return hasEditPart ? editPart.SendMessage(CPM_ISVALID, wParam, lParam) : CPM_VALID;
}

bool CPCombo::Allowed()
{
    CWnd* parent = GetParent();
    // The handle is kept because the parent's handler may destroy this window while answering; the
    // refusal is reported only if it still exists.
    HWND self = m_hWnd;
    if (!parent || parent->SendMessage(CPM_QUERYCHANGE, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(self)))
        return true;
    if (::IsWindow(self))
        NotifyParentOfControl(this, CPM_REFUSED);
    return false;
}

void CPCombo::OnChar(UINT, UINT, UINT)
{
    if (Allowed())
        Default();
}

void CPCombo::OnKeyDown(UINT vk, UINT, UINT)
{
    // Shift, Ctrl and F1 pass without a question, since they do not change the value by
    // themselves.
    if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_F1 || Allowed())
        Default();
}

LRESULT CPCombo::OnSysKeyDown(WPARAM wParam, LPARAM)
{
    // Alt+Down and Alt+Up open or close the list, so only they need permission; other system keys
    // go straight through.
    if ((wParam != VK_DOWN && wParam != VK_UP) || Allowed())
        return Default();
    return 0;
}

void CPCombo::OnLButtonDblClk(UINT, CPoint)
{
    if (Allowed())
        Default();
}

void CPCombo::OnLButtonDown(UINT, CPoint)
{
    CWnd* parent = GetParent();
    HWND self = m_hWnd;
    bool ok = !parent || parent->SendMessage(CPM_QUERYCHANGE, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(self));
    if (!::IsWindow(self))
        return;
    if (!ok)
    {
        // A refused click still moves the focus here, but the list stays closed.
        SetFocus();
        NotifyParentOfControl(this, CPM_REFUSED);
        return;
    }
    // While the left button is still down, the widget handles the click itself. If it was released
    // during the question, for instance in a message box, the normal click handling would come too
    // late, so focus and list are handled directly.
    if (GetKeyState(1) < 0)
    {
        Default();
        return;
    }
    SetFocus();
    ShowDropDown(TRUE);
}

void CPCombo::ShowContextMenu(UINT, int x, int y)
{
    CRButtonMenu* menu = GetRButtonMenu(this, x, y);
    if (!menu)
    {
        Default();
        return;
    }
    SetFocus();
    SendToAncestors(this, static_cast<WPARAM>(-1), -1);
    // Checked only after the ancestors have been called, so a menu that is still empty by then is
    // not shown.
    if (menu->HasItems())
        menu->TrackMenu();
}

void CPCombo::OnRButtonDown(UINT flags, CPoint point)
{
    ShowContextMenu(flags, point.x, point.y);
}

void CPCombo::OnContextMenu(CWnd*, CPoint point)
{
    // The position -1, -1 means the menu was called from the keyboard. Mouse requests are ignored
    // here because OnRButtonDown has already dealt with them.
    if (point.x == -1 && point.y == -1)
        ShowContextMenu(0, 1, 1);
}

void CPCombo::OnDestroy()
{
    // The last moment at which text and keys can be read from the window. The text is saved first,
    // then the keys are freed, and only then are the items that point to them removed.
    ReadSelection();
    if (hasItemKeys)
    {
        FreeAllKeys();
        CComboBox::ResetContent();
    }
    Default();
}

void CPCombo::OnNcDestroy()
{
    OnNcDestroyCtrl();
    Default();
}

void CPCombo::PostNcDestroy()
{
    // With autoDelete set the object must come from new, and nothing may touch it after this call.
    if (autoDelete)
        delete this;
}
