#pragma once

// The standard controls. Each method sends the control's window message, so that a control
// subclassed by the program sees the same messages as one driven by the user.

#include "platform/gui/Wnd.h"

#include <cstdint>

class CStatic : public CWnd
{
public:
    BOOL Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id = static_cast<UINT>(IDC_STATIC))
    {
        return CreateControl(WC_STATIC, text, style, rect, parent, id);
    }
};

class CButton : public CWnd
{
public:
    BOOL Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CreateControl(WC_BUTTON, text, style, rect, parent, id);
    }
    int GetCheck() const { return static_cast<int>(::SendMessage(m_hWnd, BM_GETCHECK, 0, 0)); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check), 0); }
    UINT GetState() const { return static_cast<UINT>(::SendMessage(m_hWnd, BM_GETSTATE, 0, 0)); }
    void SetState(BOOL highlight) { SendMessage(BM_SETSTATE, static_cast<WPARAM>(highlight), 0); }
    UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
    void SetButtonStyle(UINT style, BOOL redraw = TRUE) { SendMessage(BM_SETSTYLE, style, redraw); }
    // Presses the button as a click of the user would: a check box or radio button of the
    // automatic kinds changes its state, and the parent gets BN_CLICKED.
    void Click() { SendMessage(BM_CLICK, 0, 0); }
    // An owner-drawn button draws itself here when its parent leaves WM_DRAWITEM to the default.
    virtual void DrawItem(DRAWITEMSTRUCT* item) { (void)item; }

    DECLARE_MESSAGE_MAP()
};

class CEdit : public CWnd
{
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CreateControl(WC_EDIT, "", style, rect, parent, id);
    }
    void LimitText(int max = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(max), 0); }
    void SetLimitText(UINT max) { SendMessage(EM_LIMITTEXT, max, 0); }
    UINT GetLimitText() const { return static_cast<UINT>(::SendMessage(m_hWnd, EM_GETLIMITTEXT, 0, 0)); }
    // start = 0, end = -1 selects everything; start = -1 removes the selection.
    void SetSel(int start, int end, BOOL noScroll = FALSE)
    {
        (void)noScroll;
        SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
    }
    void GetSel(int& start, int& end) const
    {
        uintptr_t r = static_cast<uintptr_t>(::SendMessage(m_hWnd, EM_GETSEL, 0, 0));
        start = LOWORD(r);
        end = HIWORD(r);
    }
    void ReplaceSel(const char* text, BOOL canUndo = FALSE)
    {
        SendMessage(EM_REPLACESEL, static_cast<WPARAM>(canUndo), reinterpret_cast<LPARAM>(text));
    }
    BOOL SetReadOnly(BOOL readOnly = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(readOnly), 0)); }
    BOOL GetModify() const { return static_cast<BOOL>(::SendMessage(m_hWnd, EM_GETMODIFY, 0, 0)); }
    void SetModify(BOOL modified = TRUE) { SendMessage(EM_SETMODIFY, static_cast<WPARAM>(modified), 0); }
    int GetLineCount() const { return static_cast<int>(::SendMessage(m_hWnd, EM_GETLINECOUNT, 0, 0)); }
    // The top left of the character in the client area (the end of the text for its length);
    // (-1, -1) where the edit cannot tell.
    CPoint PosFromChar(UINT index) const
    {
        const auto r = static_cast<intptr_t>(::SendMessage(m_hWnd, EM_POSFROMCHAR, index, 0));
        if (r == -1)
            return CPoint(-1, -1);
        return CPoint(static_cast<short>(LOWORD(r)), static_cast<short>(HIWORD(r)));
    }
    void Cut() { SendMessage(WM_CUT); }
    void Copy() { SendMessage(WM_COPY); }
    void Paste() { SendMessage(WM_PASTE); }
    void Clear() { SendMessage(WM_CLEAR); }
    void Undo() { SendMessage(WM_UNDO); }
};

// A combo or list box message whose lParam is a cp1252 text; the answer is an index or a count.
inline int SendTextMessage(HWND hwnd, UINT message, WPARAM wParam, const char* text)
{
    return static_cast<int>(::SendMessage(hwnd, message, wParam, reinterpret_cast<LPARAM>(text)));
}

// Shared by combo boxes and list boxes: items are cp1252 texts with a 32-bit value each.
class CComboBox : public CWnd
{
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CreateControl(WC_COMBOBOX, "", style, rect, parent, id);
    }
    int AddString(const char* text) { return SendTextMessage(m_hWnd, CB_ADDSTRING, 0, text); }
    int InsertString(int index, const char* text) { return SendTextMessage(m_hWnd, CB_INSERTSTRING, static_cast<WPARAM>(index), text); }
    int DeleteString(UINT index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index, 0)); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(::SendMessage(m_hWnd, CB_GETCOUNT, 0, 0)); }
    int GetCurSel() const { return static_cast<int>(::SendMessage(m_hWnd, CB_GETCURSEL, 0, 0)); }
    int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index), 0)); }
    int GetLBTextLen(int index) const { return static_cast<int>(::SendMessage(m_hWnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0)); }
    // The item text; empty for an index out of range.
    void GetLBText(int index, CString& text) const;
    int FindString(int startAfter, const char* text) const { return SendTextMessage(m_hWnd, CB_FINDSTRING, static_cast<WPARAM>(startAfter), text); }
    int FindStringExact(int startAfter, const char* text) const { return SendTextMessage(m_hWnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), text); }
    int SelectString(int startAfter, const char* text) { return SendTextMessage(m_hWnd, CB_SELECTSTRING, static_cast<WPARAM>(startAfter), text); }
    int SetItemData(int index, uintptr_t data) { return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data))); }
    uintptr_t GetItemData(int index) const { return static_cast<uintptr_t>(::SendMessage(m_hWnd, CB_GETITEMDATA, static_cast<WPARAM>(index), 0)); }
    BOOL LimitText(int max) { return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(max), 0)); }
    void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(show), 0); }
    BOOL GetDroppedState() const { return static_cast<BOOL>(::SendMessage(m_hWnd, CB_GETDROPPEDSTATE, 0, 0)); }
    BOOL SetEditSel(int start, int end) { return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(static_cast<unsigned>(start), static_cast<unsigned>(end)))); }
};

class CListBox : public CWnd
{
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CreateControl(WC_LISTBOX, "", style, rect, parent, id);
    }
    int AddString(const char* text) { return SendTextMessage(m_hWnd, LB_ADDSTRING, 0, text); }
    int InsertString(int index, const char* text) { return SendTextMessage(m_hWnd, LB_INSERTSTRING, static_cast<WPARAM>(index), text); }
    int DeleteString(UINT index) { return static_cast<int>(SendMessage(LB_DELETESTRING, index, 0)); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(::SendMessage(m_hWnd, LB_GETCOUNT, 0, 0)); }
    int GetCurSel() const { return static_cast<int>(::SendMessage(m_hWnd, LB_GETCURSEL, 0, 0)); }
    int SetCurSel(int index) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index), 0)); }
    int GetSel(int index) const { return static_cast<int>(::SendMessage(m_hWnd, LB_GETSEL, static_cast<WPARAM>(index), 0)); }
    int SetSel(int index, BOOL select = TRUE) { return static_cast<int>(SendMessage(LB_SETSEL, static_cast<WPARAM>(select), index)); }
    int GetSelCount() const { return static_cast<int>(::SendMessage(m_hWnd, LB_GETSELCOUNT, 0, 0)); }
    int GetTextLen(int index) const { return static_cast<int>(::SendMessage(m_hWnd, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0)); }
    void GetText(int index, CString& text) const;
    int FindString(int startAfter, const char* text) const { return SendTextMessage(m_hWnd, LB_FINDSTRING, static_cast<WPARAM>(startAfter), text); }
    int FindStringExact(int startAfter, const char* text) const { return SendTextMessage(m_hWnd, LB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), text); }
    int SelectString(int startAfter, const char* text) { return SendTextMessage(m_hWnd, LB_SELECTSTRING, static_cast<WPARAM>(startAfter), text); }
    int SetItemData(int index, uintptr_t data) { return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data))); }
    uintptr_t GetItemData(int index) const { return static_cast<uintptr_t>(::SendMessage(m_hWnd, LB_GETITEMDATA, static_cast<WPARAM>(index), 0)); }
    int GetTopIndex() const { return static_cast<int>(::SendMessage(m_hWnd, LB_GETTOPINDEX, 0, 0)); }
    int SetTopIndex(int index) { return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index), 0)); }
    int GetCaretIndex() const { return static_cast<int>(::SendMessage(m_hWnd, LB_GETCARETINDEX, 0, 0)); }
    int SetCaretIndex(int index, BOOL scroll = TRUE) { return static_cast<int>(SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(index), scroll)); }
    int GetItemRect(int index, RECT* rect) const { return static_cast<int>(::SendMessage(m_hWnd, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect))); }
    int SetItemHeight(int index, UINT height) { return static_cast<int>(SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(index), height)); }
    int GetItemHeight(int index) const { return static_cast<int>(::SendMessage(m_hWnd, LB_GETITEMHEIGHT, static_cast<WPARAM>(index), 0)); }

    // An owner-drawn list box (LBS_OWNERDRAWFIXED) draws its rows and gives their height here
    // when its parent leaves WM_DRAWITEM and WM_MEASUREITEM to the default. With
    // LBS_WANTKEYBOARDINPUT it is asked about keys and characters: -2 handled, -1 the default,
    // else the row to go to.
    virtual void DrawItem(DRAWITEMSTRUCT* item) { (void)item; }
    virtual void MeasureItem(MEASUREITEMSTRUCT* item) { (void)item; }
    virtual int VKeyToItem(UINT key, UINT caretIndex) { (void)key; (void)caretIndex; return -1; }
    virtual int CharToItem(UINT character, UINT caretIndex) { (void)character; (void)caretIndex; return -1; }

    DECLARE_MESSAGE_MAP()
};

class CScrollBar : public CWnd
{
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CreateControl(WC_SCROLLBAR, "", style, rect, parent, id);
    }
    int GetScrollPos() const { return static_cast<int>(::SendMessage(m_hWnd, SBM_GETPOS, 0, 0)); }
    int SetScrollPos(int pos, BOOL redraw = TRUE) { return static_cast<int>(SendMessage(SBM_SETPOS, static_cast<WPARAM>(pos), redraw)); }
    void SetScrollRange(int minPos, int maxPos, BOOL redraw = TRUE)
    {
        (void)redraw;
        SendMessage(SBM_SETRANGE, static_cast<WPARAM>(minPos), maxPos);
    }
    void GetScrollRange(int* minPos, int* maxPos) const
    {
        ::SendMessage(m_hWnd, SBM_GETRANGE, reinterpret_cast<WPARAM>(minPos), reinterpret_cast<LPARAM>(maxPos));
    }
};

class CProgressCtrl : public CWnd
{
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CreateControl(WC_PROGRESS, "", style, rect, parent, id);
    }
    void SetRange(short lower, short upper) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(static_cast<uint16_t>(lower), static_cast<uint16_t>(upper))); }
    void SetRange32(int lower, int upper) { SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(lower), upper); }
    int GetPos() const { return static_cast<int>(::SendMessage(m_hWnd, PBM_GETPOS, 0, 0)); }
    int SetPos(int pos) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(pos), 0)); }
    int OffsetPos(int delta) { return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(delta), 0)); }
    int SetStep(int step) { return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(step), 0)); }
    int StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT, 0, 0)); }
};

// A tab control: a row of tabs only; the pages are the dialog's own controls, shown and hidden
// by the program on TCN_SELCHANGE.
class CTabCtrl : public CWnd
{
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CreateControl(WC_TABCONTROL, "", style, rect, parent, id);
    }
    // Inserts a tab before index (at the end when index is past it); returns its index or -1.
    int InsertItem(int index, const char* text, LPARAM param = 0);
    BOOL DeleteItem(int index) { return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(index), 0)); }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
    int GetItemCount() const { return static_cast<int>(::SendMessage(m_hWnd, TCM_GETITEMCOUNT, 0, 0)); }
    int GetCurSel() const { return static_cast<int>(::SendMessage(m_hWnd, TCM_GETCURSEL, 0, 0)); }
    // Selects a tab without notifying; returns the previous one.
    int SetCurSel(int index) { return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(index), 0)); }
    CString GetItemText(int index) const;
    LPARAM GetItemParam(int index) const;
};

// A dialog-unit rectangle in pixels with the fixed base units (6 x 13).
CRect DialogUnitsToPixels(int x, int y, int cx, int cy);
inline constexpr int kDialogBaseUnitX = 6;
inline constexpr int kDialogBaseUnitY = 13;
