/*
 * Runs a combo box as a grid cell: it filters keys, asks the parent before typed changes, and
 * fills and searches the list. An item's data holds either a number or a pointer to a CString on
 * the heap. The flag ownsKeys covers the whole list, and once it is set each item's data is read
 * as such a pointer, so ids and keys must not be mixed in one list. Keys can be freed only while
 * the window exists, which is why WM_DESTROY clears the items.
 */
#include "ui/controls/grids/PGridCombo.h"

#include "platform/gui/SystemInfo.h"
#include "ui/controls/grids/PGridBase.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/PCombo.h"
#include "values/StrUtil.h"

#include <cstring>

BEGIN_MESSAGE_MAP(CPGridCombo, CGridComboControl)
    ON_MESSAGE(WM_CHAR, OnComboChar)
    ON_MESSAGE(WM_KEYDOWN, OnComboKey)
    ON_MESSAGE(CPM_COMMAND, OnComboReflected)
    ON_MESSAGE(WM_DESTROY, OnComboDestroy)
END_MESSAGE_MAP()

CPGridCombo::CPGridCombo(CPGridBase* grid, DWORD comboStyle) : CGridComboControl(grid, comboStyle), m_pGridWnd(grid)
{
    m_arrowKeys = true;
}

CPGridCombo::~CPGridCombo()
{
    // Does nothing if the window is already gone; OnComboDestroy has then freed the keys.
    ClearItems();
}

void CPGridCombo::Init(ROWCOL row, ROWCOL col)
{
    CGridComboControl::Init(row, col);
    m_dropRows = visibleRows == 8 ? 0 : visibleRows;
    if (m_hWnd)
    {
        // A start of -1 removes the selection; 0 to -1 selects the whole text, so typing replaces
        // it.
        if (IsListOnly())
            SetEditSel(-1, 0);
        else
            SetEditSel(0, -1);
    }
}

CSize CPGridCombo::CalcSize(ROWCOL row, ROWCOL col, const CGridCellStyle& style)
{
    CSize s = CGridComboControl::CalcSize(row, col, style);
    s.cx += 16;
    // Multiplied before the division to keep precision: a height of 21 at 150 percent gives 3150 /
    // 100 = 31.
    s.cy = s.cy * heightPercent / 100;
    return s;
}

// Without a parent the change is allowed. A refusal is also reported to the parent with
// CPM_REFUSED, and the caller then drops the key.
bool CPGridCombo::AskChange()
{
    CWnd* parent = GetParent();
    if (!parent)
        return true;
    if (parent->SendMessage(CPM_QUERYCHANGE, static_cast<WPARAM>(m_id), reinterpret_cast<LPARAM>(m_hWnd)))
        return true;
    parent->SendMessage(CPM_REFUSED, static_cast<WPARAM>(m_id), reinterpret_cast<LPARAM>(m_hWnd));
    return false;
}

LRESULT CPGridCombo::OnComboChar(WPARAM, LPARAM)
{
    if (!AskChange())
        return 0;
    SetModify(true);
    return Default();
}

LRESULT CPGridCombo::OnComboKey(WPARAM wParam, LPARAM lParam)
{
    UINT key = static_cast<UINT>(wParam);
    // These keys do not edit the text, so they pass without a question to the parent.
    bool nav = key == VK_TAB || key == VK_RETURN || (key >= 16 && key <= 20) || key == VK_ESCAPE ||
               (key >= VK_F1 && key <= VK_F1 + 23) || key == 0x90 || key == 0x91;
    bool arrows = key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT;
    if (arrows && !m_arrowKeys)
        nav = true;
    // With the list open, Escape goes to the combo box itself to close the list and does not reach
    // the kit.
    if (key == VK_ESCAPE && GetDroppedState())
        return Default();
    if (!nav && !arrows && !AskChange())
        return 0;
    if (key == VK_RETURN)
    {
        // Return is handed to the grid with this cell made current first, so the grid's key rules
        // start from the right place. The combo box does not see the key.
        m_pGridWnd->SetCurrentCell(m_row, m_col, GX_SCROLLINVIEW | GX_UPDATENOW);
        m_pGridWnd->ProcessKeys(this, WM_KEYDOWN, key, LOWORD(lParam), HIWORD(lParam));
        return 0;
    }
    return CGridComboControl::OnKitKeyDown(wParam, lParam);
}

LRESULT CPGridCombo::OnComboReflected(WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    UINT code = HIWORD(wParam);
    if (code == CBN_SELCHANGE)
    {
        // At CBN_SELCHANGE the edit field does not hold the new choice yet, so the text is taken
        // from the list.
        int sel = GetCurSel();
        CString text;
        if (sel >= 0)
            GetLBText(sel, text);
        SetEditText(text);
        SetModify(true);
    }
    else if (code == CBN_EDITCHANGE)
        SetModify(true);
    return 0;
}

BOOL CPGridCombo::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT code = HIWORD(wParam);
    if (code == CBN_EDITCHANGE)
    {
        SetModify(true);
        AutoCompleteFromList(this, typedLength);
    }
    return CGridComboControl::OnCommand(wParam, lParam);
}

LRESULT CPGridCombo::OnComboDestroy(WPARAM, LPARAM)
{
    ClearItems();
    return Default();
}

int CPGridCombo::InsertItemWithId(int index, const char* text, int id)
{
    int i = InsertString(index, text);
    // A negative index means the insertion failed, and there is no item to give data to.
    if (i >= 0)
        SetItemData(i, static_cast<uintptr_t>(id));
    return i;
}

int CPGridCombo::InsertItemWithKey(int index, const char* text, const char* key)
{
    int i = InsertString(index, text);
    if (i >= 0)
    {
        ownsKeys = true;
        // The item owns this copy until FreeItemKey deletes it; a null key is stored as an empty
        // string.
        SetItemData(i, reinterpret_cast<uintptr_t>(new CString(key ? key : "")));
    }
    return i;
}

int CPGridCombo::AddItemWithId(const char* text, int id)
{
    int i = AddString(text);
    if (i >= 0)
        SetItemData(i, static_cast<uintptr_t>(id));
    return i;
}

int CPGridCombo::AddItemWithKey(const char* text, const char* key)
{
    int i = AddString(text);
    if (i >= 0)
    {
        ownsKeys = true;
        SetItemData(i, reinterpret_cast<uintptr_t>(new CString(key ? key : "")));
    }
    return i;
}

void CPGridCombo::FreeItemKey(int index)
{
    if (!ownsKeys || !m_hWnd)
        return;
    delete reinterpret_cast<CString*>(GetItemData(index));
    // Zeroed so that a second call deletes a null pointer, which has no effect.
    SetItemData(index, 0);
}

CString CPGridCombo::GetItemKey(int index) const
{
    if (!ownsKeys || !m_hWnd || index < 0 || index >= GetCount())
        return CString();
    auto* key = reinterpret_cast<CString*>(GetItemData(index));
    return key ? *key : CString();
}

int CPGridCombo::GetSelectedId() const
{
    int sel = m_hWnd ? GetCurSel() : -1;
    // A result of -1 means no selection, so -1 is a poor choice for an item's id.
    return sel < 0 ? -1 : static_cast<int>(GetItemData(sel));
}

CString CPGridCombo::GetSelectedKey() const
{
    return GetItemKey(m_hWnd ? GetCurSel() : -1);
}

// Without a match the current selection stays, whereas SelectByKey clears it.
bool CPGridCombo::SelectById(int id)
{
    for (int i = 0; m_hWnd && i < GetCount(); ++i)
        if (static_cast<int>(GetItemData(i)) == id)
        {
            SetCurSel(i);
            return true;
        }
    return false;
}

bool CPGridCombo::SelectByKey(const char* key)
{
    // Case is ignored and the first match wins. A null key is compared as an empty one.
    for (int i = 0; m_hWnd && i < GetCount(); ++i)
        if (CompareNoCaseSv(GetItemKey(i), key ? key : "") == 0)
        {
            SetCurSel(i);
            return true;
        }
    if (m_hWnd)
        SetCurSel(-1);
    return false;
}

void CPGridCombo::SetVisibleRows(int rows)
{
    // Zero or a negative number keeps the former count.
    if (rows > 0)
        visibleRows = rows;
    m_dropRows = visibleRows == 8 ? 0 : visibleRows;
}

void CPGridCombo::ClearItems()
{
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return;
    // Keys go first, since ResetContent discards the item data that holds the only pointers to
    // them.
    if (ownsKeys)
        for (int i = 0; i < GetCount(); ++i)
            FreeItemKey(i);
    ResetContent();
}

void CPGridCombo::SelectText(const CString& text)
{
    if (!m_hWnd)
        return;
    SetEditText(text);
    // FindStringExact ignores case, so the loop goes on to the item with the same case: for "ABC"
    // in a list of "abc" and "ABC" it passes 0 and stops at 1. The search wraps round, and an
    // index that does not grow ends it with -1.
    int i = FindStringExact(-1, text);
    while (i >= 0)
    {
        CString t;
        GetLBText(i, t);
        if (t == text)
            break;
        int next = FindStringExact(i, text);
        i = next > i ? next : -1;
    }
    SetCurSel(i);
    // Selecting -1 empties the edit field, so a text that is not in the list is written again.
    if (i < 0)
        SetEditText(text);
}

void CPGridCombo::AddTabSeparatedItems(const CString& text)
{
    int start = 0;
    while (start <= text.GetLength())
    {
        int tab = text.Find('\t', start);
        CString part = tab < 0 ? text.Mid(start) : text.Mid(start, tab - start);
        // Empty parts are skipped: "A", two tabs and "B" give two items. Index -1 appends, which
        // keeps the order of the text.
        if (!part.IsEmpty())
            InsertString(-1, part);
        if (tab < 0)
            break;
        start = tab + 1;
    }
}

void CPGridCombo::AddTabSeparatedItemsFromResource(UINT id)
{
    AddTabSeparatedItems(LoadResString(id));
}

void CPGridCombo::AddKeyedItems(const CString& text)
{
    int start = 0;
    while (start <= text.GetLength())
    {
        int tab = text.Find('\t', start);
        CString part = tab < 0 ? text.Mid(start) : text.Mid(start, tab - start);
        // The first bar splits text from key: "Red|r" gives the item Red with key r, "a|b|c" the
        // key "b|c", and a part without a bar an empty key.
        int bar = part.Find('|');
        CString itemText = bar < 0 ? part : part.Left(bar);
        CString key = bar < 0 ? CString() : part.Mid(bar + 1);
        if (!itemText.IsEmpty())
            InsertItemWithKey(-1, itemText, key);
        if (tab < 0)
            break;
        start = tab + 1;
    }
}

void CPGridCombo::AddKeyedItemsFromResource(UINT id)
{
    AddKeyedItems(LoadResString(id));
}

CPGridCombo* RegisterGridCombo(CPGridBase* grid, int id, bool listOnly, bool fillFromChoices)
{
    auto* combo = new CPGridCombo(grid, listOnly ? CBS_DROPDOWNLIST : CBS_DROPDOWN);
    combo->m_fillFromChoices = fillFromChoices;
    combo->m_arrowKeys = true;
    // The returned pointer is for further setup; it becomes invalid when the same id is registered
    // again.
    grid->RegisterControl(id, combo);
    return combo;
}
