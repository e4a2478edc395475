#pragma once

// The model behind every calendar of the program: the shown month, the selected dates in
// ascending order, a default date for an empty field, an optional lower limit, the calendar's
// layout numbers and colours, and the links to the date field that owns it and to the calendar
// window that shows it. The calendar window asks it for everything it draws and hands every
// selection to it; the date field reads its first selected date as its text.

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gui/CmdTarget.h"
#include "values/Date.h"

#include <vector>

class CWnd;

// What the model needs of the date field that owns it; the combo-dialog field implements it.
class IPDateOwner
{
public:
    virtual ~IPDateOwner() = default;
    virtual int GetOwnerCtrlId() const = 0;
    // The field's value text (its connector text in mode 2), read and written.
    virtual CString GetOwnerConnectorText() = 0;
    virtual void SetOwnerConnectorText(const CString& text) = 0;
    virtual void FocusOwnerControl(int flag) = 0;
    // Makes the field's edit show the first selected date again.
    virtual void RefreshDate() = 0;
    // The edit's current window text; false when the field has no edit.
    virtual bool GetOwnerEditText(CString& text) = 0;
    // The field's window, looked up in its parent by its control id; null without parent.
    virtual CWnd* FindOwnerWindow() = 0;
};

// What the model needs of the calendar window that shows it.
class IPDateCalendar
{
public:
    virtual ~IPDateCalendar() = default;
    virtual CPDate GetFocusDate() const = 0;
    virtual void SetFocusDate(const CPDate& date) = 0;
    virtual void NotifyParent() = 0;
    virtual bool HandleKey(UINT key, UINT repeat, UINT flags) = 0;
    virtual void GetCalendarClientRect(RECT* rect) = 0;
    virtual void SetTakeFocusOnClick(bool take) = 0;
    // Repaints the whole calendar, background included.
    virtual void RepaintAll() = 0;
};

class CPDateControlData : public CObject
{
public:
    static constexpr COLORREF kGrey = RGB(128, 128, 128);
    static constexpr COLORREF kRed = RGB(255, 0, 0);
    static constexpr COLORREF kWhite = RGB(255, 255, 255);
    static constexpr COLORREF kBlack = RGB(0, 0, 0);
    static constexpr COLORREF kNavy = RGB(0, 0, 128);

    explicit CPDateControlData(const CPDate& lowerLimit);
    virtual ~CPDateControlData();
    CPDateControlData(const CPDateControlData&) = delete;
    CPDateControlData& operator=(const CPDateControlData&) = delete;

    virtual void FocusOwner(int flag);
    virtual COLORREF GetBackColor() const { return m_backColor; }
    virtual COLORREF GetDayBackColor(const CPDate&) const { return kWhite; }
    virtual COLORREF GetDayTextColor(const CPDate& date) const;
    virtual COLORREF GetCaptionColor() const { return m_captionColor; }
    virtual int GetCellWidth() const { return m_cellWidth; }
    virtual int GetCellHeight() const { return m_cellHeight; }
    virtual int GetWeekColumnWidth() const { return m_weekColumnWidth; }
    virtual int GetHeaderHeight() const { return 30; }
    virtual int GetFontSize() const { return m_fontSize; }
    virtual CPDate GetShownMonthStart() const;
    virtual CPDate FollowDate(const CPDate& date);
    virtual bool SyncFocusToShownMonth();
    virtual void SelectDate(const CPDate& date, bool toggle);
    virtual bool IsSelected(const CPDate& date) const;
    virtual void ClearSelection() { m_selection.clear(); }
    virtual bool IsSelectionEmpty() const { return m_selection.empty(); }
    virtual CPDateEx GetFirstSelected(int& pos);
    virtual CPDateEx GetNextSelected(int& pos) const;
    virtual void DrawDayText(RECT cell, CDC* dc, const CString& text);
    virtual void NextMonth();
    virtual void PrevMonth();
    virtual void SetShownMonth(int month);
    virtual void SetShownYear(int year);
    virtual CPDate GetDefaultDate() const;
    virtual void SetDefaultDate(const CPDate& date);
    virtual void GetCalendarRect(RECT* rect);
    virtual void SetTakeFocusOnClick(bool take);
    virtual bool IsMultiSelect() const { return m_multiSelect; }
    virtual void SetMultiSelect(bool multi) { m_multiSelect = multi; }
    virtual void SetShowFocusAlways(bool show) { m_showFocusAlways = show; }
    virtual bool GetShowFocusAlways() const { return m_showFocusAlways; }
    virtual void ShowDate(const CPDate& date);
    virtual bool HandleKey(UINT key);
    virtual bool HasCalendar() const { return m_calendar != nullptr; }
    virtual int GetOwnerId() const;
    virtual CWnd* GetOwnerWindow();
    virtual void LoadFromOwner();
    virtual void StoreToOwner();

    // The calendar window, owned while attached; deleted by DestroyControl and the destructor.
    void AttachCalendar(IPDateCalendar* calendar);
    // A new month calendar takes over the dialog's item 9014 (the old one is deleted first).
    void CreateControl(CWnd* dialog);
    void DestroyControl();
    IPDateCalendar* GetCalendar() const { return m_calendar; }

    void SetOwner(IPDateOwner* owner) { m_owner = owner; }
    IPDateOwner* GetOwner() const { return m_owner; }
    int GetShownYear() const { return m_shownYear; }
    int GetShownMonth() const { return m_shownMonth; }
    int GetSelectionCount() const { return static_cast<int>(m_selection.size()); }

private:
    // Sets the new month, keeps it only when the calendar's focus follows into it.
    void ChangeShownMonth(int year, int month);
    // The focus date, earlier or later than the shown month, moved to its first or last day.
    bool ClampFocusIntoShownMonth(CPDate focus);
    // The calendar's parent, the owner's text and the owner's edit all learn of a new selection.
    void SelectionChanged();
    // No date when the date lies on or before the lower limit.
    CPDateEx ApplyLowerLimit(const CPDateEx& date) const;

    IPDateOwner* m_owner = nullptr;
    int m_cellWidth = 25;
    int m_cellHeight = 15;
    int m_weekColumnWidth = 20;
    COLORREF m_backColor = kWhite;
    COLORREF m_captionColor = kNavy;
    int m_shownYear = 0;
    int m_shownMonth = 0;
    int m_fontSize = 6;
    bool m_multiSelect = true;
    bool m_showFocusAlways = false;
    CPDate m_defaultDate;
    CPDateEx m_lowerLimit;
    IPDateCalendar* m_calendar = nullptr;
    std::vector<CPDate> m_selection;
};
