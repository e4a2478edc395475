#pragma once

// CPMScroll: the small up/down scroller at the right edge of an edit. A press on its upper or
// lower half steps the edit's value by one through CPM_STEP and repeats while the button is
// held (after 700 ms, 350 ms, then every 50 ms); dragging its middle line steps by half the
// distance moved.

#include "platform/gui/Wnd.h"

class CDC;
class CPEdit;

class CPMScroll : public CWnd
{
public:
    // Builds and creates the scroller beside the edit (which must have its window); a CPEdit
    // keeps it as its companion. With shrinkEdit the edit is narrowed to make room.
    CPMScroll(CWnd* edit, bool shrinkEdit);

    CWnd* edit = nullptr;
    int autoDelete = 1;
    int dragAnchor = -1;
    int lastY = 0;
    int repeatInterval = 0;
    int shrinkEdit = 0;

    // Places the scroller beside its edit again.
    void Reposition();

    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    void OnKillFocus(CWnd* next);
    void OnNcDestroy();
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    CRect BesideEdit() const;
    bool Press(int y);
    void StopRepeat();
    int m_width = 0;
};

// A button of the scroller: outline, highlight, dark shadow, face and arrow (1 up, 2 down).
void DrawScrollButton(CWnd* window, CDC* dc, const RECT& rect, bool pressed, int arrow);
// Four lines of 7, 5, 3 and 1 pixels from (x, y).
void DrawScrollArrow(CDC* dc, int x, int y, int arrow, bool enabled);
