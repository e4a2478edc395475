#pragma once

// The children of a schedule view: the edit cell that the view moves over the field being
// edited, and the check boxes and push buttons made from the layout. They hold little logic of
// their own: they report focus, keys, clicks and check changes to the view, whose document
// decides.

#include "platform/gui/Controls.h"
#include "ui/dialogs/PEdit.h"

#include <memory>

// Messages of the children to their schedule view.
inline constexpr UINT WM_BLK_QUERYCHANGE = 0x91F;   // may this control change? (id, code)
inline constexpr UINT WM_BLK_CHANGED = 0x920;
inline constexpr UINT WM_BLK_FOCUSED = 0x923;       // a child got the focus
inline constexpr UINT WM_BLK_PASSON = 0x926;        // sent on to the window in lParam
inline constexpr UINT WM_BLK_REFUSED = 0x927;
inline constexpr UINT WM_BLK_FIELDCHANGED = 0x929;  // a control changed its field
inline constexpr UINT WM_BLK_QUERY36 = 0x936;
inline constexpr UINT WM_BLK_KEYDOWN = 0x96D;       // key in the high word of wParam
inline constexpr UINT WM_BLK_CHAR = 0x96E;          // character in the high word of wParam
inline constexpr UINT WM_BLK_PLACEEDIT = 0x96F;

inline constexpr int kEditCellId = 1000;

class CPBlkEdit : public CPEdit
{
public:
    CPBlkEdit();
    ~CPBlkEdit() override;

    // The cell's rectangle in layout units; parked outside the layout while no field is edited.
    CRect m_cellRect;
    bool m_bottomAligned = false;
    const LOGFONT* m_logFont = nullptr;
    int m_fieldId = -1;
    std::unique_ptr<CFont> m_zoomFont;

    // The cell's font at the zoom; false when no font is set.
    bool SetZoom(int percent);
    // A bottom-aligned cell is one text line high at the bottom of its cell.
    void AlignToBottom(int percent);
    // The view's right-button menu at the cell's position plus the click offset.
    void ForwardRightClick(UINT keys, int x, int y);

    bool IsChanged() const { return (changeState & 1) != 0; }
    void ClearChanged() { changeState &= ~1; }
    void Park() { m_fieldId = -1; m_cellRect.SetRect(-10, -10, 1, 1); }
    // The field's id becomes the cell's control id.
    void SetFieldId(int id)
    {
        m_fieldId = id;
        m_id = id;
        if (m_hWnd)
            SetDlgCtrlID(id);
    }

    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnKeyDown(UINT vk, UINT repeat, UINT flags);
    // A parked cell that gets the keyboard back (the window it went to closed, and the desktop
    // returned it here) opens the view's current field again, so that typing goes on there.
    void OnSetFocus(CWnd* old);
    void OnKillFocus(CWnd* next);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnContextMenu(CWnd* wnd, CPoint point);
    LRESULT OnWheel(WPARAM wParam, LPARAM lParam);
    void PostNcDestroy() override {}

    DECLARE_MESSAGE_MAP()
};

class CBlkButton : public CButton
{
public:
    void OnSetFocus(CWnd* old);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnKeyDown(UINT vk, UINT repeat, UINT flags);
    // The control framework's reflected click (0x91E): a check box asks the view first.
    LRESULT OnReflectedClick(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
