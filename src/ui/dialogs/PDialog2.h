#pragma once

// CPDialog2: the dialog base nearly every dialog derives from. On top of CPDialog it prepares
// its children when it initialises (marked-up statics become CPText controls, "#GRP" group
// boxes get a separate caption, buttons get tooltips), enables, shows and texts controls by id
// with regard to the text areas, sizes itself to its content, keeps inside the work area of its
// monitor, scrolls with its bars, the wheel and to the focused control, and answers the
// questions of text areas and combo-dialog fields.

#include "platform/gui/ToolTip.h"
#include "ui/dialogs/ControlFunctions.h"
#include "ui/dialogs/PDialog.h"
#include "ui/dialogs/WindowFunctions.h"

#include <vector>

class CPArea;
class CPText;
class CPCtrlConnector;
class CListBox;

// What the dialog asks of an open drop-down of a combo-dialog field; the drop-down fills it in.
class CPDropDownHost
{
public:
    virtual ~CPDropDownHost() = default;
    // how: 1 a click outside it. False when the drop-down refuses (the user works in it).
    virtual bool Close(bool accept, int how) = 0;
    // Scroll and wheel messages of the dialog go to the open drop-down.
    virtual LRESULT ForwardMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // Whether the keyboard focus is where the drop-down still serves it: in the drop-down or on
    // the field that owns it. A drop-down that cannot tell keeps itself open.
    virtual bool HoldsFocus(HWND focus) const { (void)focus; return true; }
    bool active = false;
};
// The open drop-down of the process (null when none) and whether a dialog is a drop-down.
CPDropDownHost* GetOpenDropDown();
void SetOpenDropDown(CPDropDownHost* dropDown);
// Closes the open drop-down, taking its current choice over, once the keyboard focus has gone
// elsewhere than the drop-down and its field; the application calls it for every message it
// pre-translates. Nothing happens while no window of the program has the focus.
void CloseDropDownLeftByFocus();

class CDDate;
class CPDate;
class CPDialog2;
// The controls library makes the date fields of ConnectDateField.
using DateFieldConnector = bool (*)(CPDialog2& dialog, CDDate& value, int id, const CPDate& defaultDate);
void SetDateFieldConnector(DateFieldConnector connector);

class CPDialog2 : public CPDialog
{
public:
    CPDialog2();
    explicit CPDialog2(UINT templateId, CWnd* parent = nullptr);
    CPDialog2(const char* templateName, CWnd* parent);
    ~CPDialog2() override;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnInitDialog() override;
    LRESULT HandleSize(WPARAM wParam, LPARAM lParam) override;
    // A drop-down dialog answers true (it never forwards to itself).
    virtual bool IsDropDownDialog() const { return false; }

    // ---- Slots 137 to 160 ---------------------------------------------------------------------
    virtual bool GetAreaState(int areaId, CPCtrlConnector** state);
    virtual bool IsAreaInitiallyExpanded(int areaId) { (void)areaId; return true; }
    virtual void OnAreaExpanded(int areaId, bool expanded) { (void)areaId; (void)expanded; }
    virtual CString GetObsoleteText() { return "Obsolete"; }
    virtual int AreaFrameHook(int id, CDC* dc, const RECT& rect);
    virtual bool ShowQuickHelp() { return false; }
    virtual void AdjustContentRect(RECT& rect) { (void)rect; }
    virtual void GetWorkArea(RECT& rect);
    virtual void GetContentRect(RECT& rect) { rect = contentRect; }
    virtual void OnHook146() {}
    virtual void OnScrollBarsUpdated() {}
    virtual CToolTipCtrl* GetToolTipCtrl() { return &toolTip; }
    virtual int GetComboFieldColumn(int ctrlId) { (void)ctrlId; return 0; }
    virtual void FillComboList(int ctrlId, CListBox* list, const CString& text, bool wholeText)
    {
        (void)ctrlId; (void)list; (void)text; (void)wholeText;
    }
    virtual CString GetComboHeaderText(int ctrlId) { (void)ctrlId; return CString(); }
    virtual const void* GetComboColumns(int ctrlId) { (void)ctrlId; return nullptr; }
    virtual CString FormatComboRow(int ctrlId, const CString& row);
    virtual void OnComboNewButton(int ctrlId) { (void)ctrlId; }
    virtual void* GetComboImages(int ctrlId) { (void)ctrlId; return nullptr; }
    virtual void OnGridComboSorted(int gridId, int row, int col, int column, int direction)
    {
        (void)gridId; (void)row; (void)col; (void)column; (void)direction;
    }
    virtual void OnComboSorted(int ctrlId, int column, int direction) { (void)ctrlId; (void)column; (void)direction; }
    virtual bool GetGridComboSort(int gridId, int row, int col, int& column, int& direction)
    {
        (void)gridId; (void)row; (void)col; (void)column; (void)direction;
        return false;
    }
    virtual bool GetComboSort(int ctrlId, int& column, int& direction)
    {
        (void)ctrlId; (void)column; (void)direction;
        return false;
    }
    virtual CString SubstituteName(const CString& name) { return name; }

    // ---- Binding controls to values -----------------------------------------------------------
    // An "Edit" becomes a CPEdit (the given one or a new one that deletes itself) with the text
    // limit of maxLength (-1: the connector's), a "Button" a CPCheckButton; false for a missing
    // item, another class or a failed attach.
    bool ConnectControl(CPCtrlConnector* connector, int id, WORD editFlags, int maxLength, CPCtrl* existing);
    // pairs: (id, value) ... ended by -1.
    bool ConnectRadioGroup(CPCtrlConnector* connector, const int* pairs);
    // A date field bound to the value in place of the item: a combo field with a calendar
    // drop-down that starts on the default date. Made by the controls library through its hook
    // (installed at start-up); false without it.
    bool ConnectDateField(CDDate& value, int id, const CPDate& defaultDate);
    // The CPCtrl part of a CPEdit, CPRadio, CPCheckButton or CPCombo; null for other windows.
    static CPCtrl* GetCtrlOfWindow(CWnd* window);

    // ---- Enabling, showing and texts ----------------------------------------------------------
    void EnableControl(int id, bool enable) override;
    void DisableControls(const int* ids);
    void ShowControl(int id, bool show) override;
    void ShowControls(const int* ids, bool show);
    void ShowAreaControls(const int* ids, bool show);
    void SetItemText(int id, const CString& text);
    int GetTextLinkId(int index, CWnd* textControl);
    void CollectTextButtons(int* ids, int group);
    void GetControlRect(int id, RECT& rect);
    int PixelsToDialogUnitsX(int pixels);
    static void AnchorGroupCaption(CPDialog2& dialog);

    // ---- Preparation --------------------------------------------------------------------------
    void RecreateButtons();
    void SubclassPushButtons();
    void ConvertMarkupControls();
    void AddToolTips();

    // ---- Layout and scrolling -----------------------------------------------------------------
    void ComputeMargins();
    void FitToWorkArea();
    void UpdateScrollBars();
    void MakeRoomForVScroll(int range);
    void MakeRoomForHScroll(int range);
    void UpdateScrollRange();
    void SetContentRect(const RECT& rect);
    void ScrollIntoView(int left, int top, int right, int bottom);
    void LayoutControls();
    void FitAreaHeight(int id);
    void ApplyQuickHelpArea(int id);
    void ApplyQuickHelpAreas(const int* ids);
    CPArea* FindAreaOf(CWnd* control);
    bool AreAreasConsistent(int a, int b);
    void GrowAnchorRecord(int id, int d);
    void ResizeAndCenter(int width, int height);

    LRESULT OnVScrollMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnHScrollMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseWheelMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnButtonDownMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnTreeExpandNotice(WPARAM wParam, LPARAM lParam);

    // ---- Fields, in declaration order ---------------------------------------------------------
    bool widenedForVScroll = false;
    bool heightenedForHScroll = false;
    int topMargin = -1;
    int leftMargin = -1;
    int bottomMargin = -1;
    int rightMargin = -1;
    RECT contentRect{};
    RECT clientRectAtInit{};
    bool initialised = false;
    bool marginsComputed = false;
    CToolTipCtrl toolTip;

protected:
    // Scrolls the content by the step (positive: towards the end) on one bar.
    void ScrollBy(int bar, int step);
    LRESULT HandleScrollMessage(int bar, WPARAM wParam, LPARAM lParam);
    // The window that grows for a scroll bar (the dialog or its container), or null.
    CWnd* ScrollRoomTarget();
    void MakeRoomForBar(int range, bool vertical);

    DECLARE_MESSAGE_MAP()
};
