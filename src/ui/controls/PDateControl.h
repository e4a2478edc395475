#pragma once

// The program's month calendar: one month as a grid of day cells in whole weeks, with the ISO
// week numbers at the left. The control is a view only: the shown month, the selection and the
// colours live in its CPDateControlData; the control keeps the focus cell, the anchor of
// ranges and the state of a selection before a change (for repainting only what changed).

#include "platform/gdi/GdiObject.h"
#include "platform/gui/Wnd.h"
#include "ui/controls/PDateControlData.h"

#include <vector>

inline constexpr int kDateControlId = 9014;
// The change notices of the dialog base that the control sends its parent.
inline constexpr UINT kDateNoticeChanged = 0x920;
inline constexpr UINT kDateNoticeAfterChange = 0x929;
inline constexpr int kUsedUpFocusIndex = -1000;
// The month buttons repeat while held: after 700 ms, 350 ms, then every 50 ms.
inline constexpr UINT_PTR kDateRepeatTimer = 1;
inline constexpr int kDateRepeatFirstMs = 700;
inline constexpr int kDateRepeatStepMs = 350;
inline constexpr int kDateRepeatFastestMs = 50;

// The calendar drop-down as the control sees it; the drop-down implements it.
class IPDateControlHost
{
public:
    virtual ~IPDateControlHost() = default;
    virtual void ClearKeepOpen() = 0;
    virtual void CloseWithOk() = 0;
    virtual void CalendarLostFocus() = 0;
};

class CPDateControl : public CWnd, public IPDateCalendar
{
public:
    CPDateControl();
    ~CPDateControl() override;

    // Set when a calendar is destroyed, cleared by every constructor: steps that call out into
    // the selection (which may close the drop-down) stop at once when it is set.
    static bool& DestroyedFlag();

    // Binds the control to its model and its parent without a window.
    void Bind(CWnd* parent, CPDateControlData* data, IPDateControlHost* host);
    // Takes over the parent's item 9014, sets the calendar font and sizes the window to the
    // grid (198 x 140 pixels with the default cells).
    BOOL Create(CWnd* parent, int ignored, CPDateControlData* data, IPDateControlHost* host = nullptr);

    virtual int ColumnToWeekday(int column) const;
    virtual int WeekdayToColumn(int weekday) const;

    CPDate GetFirstShownDate() const;
    CPDate GetLastShownDate() const;
    int IndexOfDate(const CPDate& date) const;
    RECT GetCellRect(int index) const;
    RECT GetWeekCellRect(int row) const;

    CPDate GetFocusDate() const override;
    void SetFocusDate(const CPDate& date) override;
    void NotifyParent() override;
    bool HandleKey(UINT key, UINT repeat, UINT flags) override;
    void GetCalendarClientRect(RECT* rect) override { GetClientRect(rect); }
    void SetTakeFocusOnClick(bool take) override { m_takeFocusOnClick = take; }
    void RepaintAll() override { Invalidate(TRUE); }

    // A click's or Enter's selection step; true when the drop-down was closed or the control
    // destroyed.
    bool ClickDate(bool ctrl, bool shift, const CPDate& date);
    void SelectRange(const CPDate& a, const CPDate& b);
    void SnapshotSelection();
    void InvalidateChangedCells();
    // Shows the month of the focus date when it has moved out of the shown one.
    void FollowFocus(int oldFocusIndex);

    // The header's hit areas: the two month buttons, and the month name and the year inside
    // the centred title.
    RECT GetPrevButtonRect() const;
    RECT GetNextButtonRect() const;
    RECT GetMonthNameRect();
    RECT GetYearRect();

    int GetFocusIndex() const { return m_focusIndex; }
    bool IsPrevPressed() const { return m_prevPressed; }
    bool IsNextPressed() const { return m_nextPressed; }
    int GetRepeatMs() const { return m_repeatMs; }
    void SetSundayFirst(bool sundayFirst) { m_sundayFirst = sundayFirst; }
    const CPDate& GetAnchor() const { return m_anchor; }

private:
    LRESULT OnPaintMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnEraseBkgnd(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimer(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFocus(WPARAM wParam, LPARAM lParam);
    LRESULT OnKillFocus(WPARAM wParam, LPARAM lParam);
    void CloseHost();
    // The title's rectangle centred in the header, and the width of the month name in it.
    RECT MeasureTitle(int* monthWidth, int* yearWidth);
    // Presses a month button: drawn pressed, repeating from 700 ms.
    void PressButton(bool next);
    // Both buttons up, the drag over and the repeat timer stopped.
    void ReleaseButtons();
    void InvalidateFocusCell();
    void ChooseMonthFromMenu(POINT point);
    void ChooseYearFromMenu(POINT point);
    // The index of the shown cell under the point; -1 for none.
    int CellAtPoint(POINT point, CPDate* date) const;
    void Paint();
    // Selects a "MS Sans Serif" font of that size into the context, made in `font`.
    CFont* SelectCalendarFont(CDC& dc, bool bold, int points, CFont& font);
    void DrawArrowButton(CDC& dc, bool forward, bool pressed, RECT rect);
    RECT GetHeaderRect() const;

    CWnd* m_parent = nullptr;
    int m_ctrlId = kDateControlId;
    CPDateControlData* m_data = nullptr;
    IPDateControlHost* m_host = nullptr;
    bool m_sundayFirst = false;
    bool m_markToday = true;
    mutable int m_focusIndex = 0;
    bool m_takeFocusOnClick = true;
    CPDate m_anchor;
    std::vector<bool> m_snapshot;
    CFont m_font;
    bool m_nextPressed = false;
    bool m_prevPressed = false;
    int m_dragIndex = -1;
    int m_repeatMs = kDateRepeatFirstMs;

    DECLARE_MESSAGE_MAP()
};

// Registers the window class "OSTREL_PDATECONTROL" while it lives; the program's start-up
// keeps one as a function-local static object.
class CRegisterDateControl
{
public:
    CRegisterDateControl();
    ~CRegisterDateControl();
    CRegisterDateControl(const CRegisterDateControl&) = delete;
    CRegisterDateControl& operator=(const CRegisterDateControl&) = delete;

private:
    // Only the registrar that registered the class takes it away again.
    bool m_registered = false;
};
