#pragma once

// CPDialogCombo: the combo field whose drop-down is a small dialog instead of a list box. It
// takes the place of a placeholder control, shows a typed edit (CPDialogComboEdit) with a
// drop-down button at its right edge and opens, on request or while the user types, the
// searchable list drop-down, the calendar drop-down of date data, or the drop-down its data
// object makes. What the list holds and which column goes back into the field are asked of the
// data object or, without one, of the parent dialog or view.

#include "platform/gdi/GdiObject.h"
#include "ui/controls/PDateControlData.h"
#include "ui/dialogs/ErrorWarningHandler.h"
#include "ui/dialogs/PEdit.h"
#include "values/Int.h"

class CPDialogComboEdit;
class CPComboDialogList;
class CPComboDialogData;
class CPBaseComboDialog;
struct CPColumnDef;

inline constexpr const char* kDialogComboClass = "OSTREL_DIALOGCOMBO";

// Registers the window class of the field while it lives (the program makes one at start-up)
// and installs the date binding of the extended dialog base.
class CRegisterDialogCombo
{
public:
    CRegisterDialogCombo();
    ~CRegisterDialogCombo();
    CRegisterDialogCombo(const CRegisterDialogCombo&) = delete;
    CRegisterDialogCombo& operator=(const CRegisterDialogCombo&) = delete;

private:
    bool m_registered = false;
};

// The drop-down that is open anywhere in the program (null when none).
CPBaseComboDialog* GetOpenComboDropDown();

class CPDialogCombo : public CWnd, public CPCtrl, public IPDateOwner, public CPEmbeddedEditOwner
{
    DECLARE_DYNAMIC(CPDialogCombo)
public:
    CPDialogCombo();
    ~CPDialogCombo() override;

    // ---- Slots 1 to 28 ------------------------------------------------------------------------
    virtual void Attach(CWnd* parent, UINT ctrlId, CObject* data);
    virtual int GetFieldColumn(UINT ctrlId);
    virtual CString FormatRowText(UINT ctrlId, const CString& row);
    virtual void FillDropDownList(UINT ctrlId, CPComboDialogList* list, const CString& text, bool wholeText);
    virtual CString GetListHeaderText();
    virtual const CPColumnDef* GetListColumns();
    virtual bool KeepsArrowKeys() { return false; }
    virtual void CloseDropDown();
    virtual bool CancelDropDown();
    virtual CString GetText();
    virtual CString GetSelectedText();
    virtual void SetText(const CString& text);
    virtual void SetSelectedId(int id);
    virtual void SetSelectedText(const CString& key);
    virtual void SetModified(bool modified) { (void)modified; }
    virtual int GetModified() { return 1; }
    virtual void RefreshDate() override;
    virtual bool IsGridCell() { return false; }
    virtual void OnDropDownClosed(int how) { (void)how; }
    virtual CFont* GetParentFont();
    virtual bool HandleNavigationKey(UINT key, UINT repeat, UINT flags);
    virtual void OnNewButton();
    virtual bool ShowsNewButton() { return showNewButton; }
    virtual CString GetNewButtonText() { return newButtonText; }
    virtual bool HasAutoDropSetting() { return autoDropSetting != nullptr; }
    virtual bool ShowsInfoText() { return showInfoText; }
    virtual CString GetInfoText() { return infoText; }
    // The parent's picture strip of the button (a bitmap resource name), else the field's own.
    virtual CString GetButtonImages(UINT ctrlId);

    // What a field in a grid cell asks of its grid instead: the drop-down's place for the cell,
    // the list's first sort and the notice of a header sort.
    virtual void AdjustDropDownRect(RECT& rect) { (void)rect; }
    virtual bool GetInitialSort(int& column, int& descending);
    virtual void OnListSorted(int column, bool descending);

    // ---- Non-virtual operations ---------------------------------------------------------------
    void InitAutoDropDown(bool* appSetting);
    bool ShouldAutoDrop() const;
    bool GetAutoDrop() const;
    void SetAutoDrop(bool on);

    // ---- The open drop-down, for owners of fields ---------------------------------------------
    static void CloseOpenDropDown();
    static void ResizeOpenDropDown(int width, int height);
    static bool ForwardWheelToDropDown(WPARAM wParam, LPARAM lParam);
    static bool ForwardVScrollToDropDown(WPARAM wParam, LPARAM lParam);
    static bool ForwardHScrollToDropDown(WPARAM wParam, LPARAM lParam);

    // The data object as one of its kinds (null for the other kinds).
    CPComboDialogData* GetComboData() const;
    CPDateControlData* GetDateData() const;
    CPDialogComboEdit* GetEdit() const { return edit; }
    CPEdit* GetEmbeddedEdit() override;
    // The button area (client coordinates): the last buttonWidth pixels.
    CRect GetButtonRect() const;
    // The index of the button image: calendar or list, greyed when disabled.
    int GetButtonImageIndex() const;
    // A click into the button area (allowed change: open or close the drop-down).
    void ButtonClick(CPoint point);

    // IPDateOwner.
    int GetOwnerCtrlId() const override { return static_cast<int>(ctrlId); }
    CString GetOwnerConnectorText() override;
    void SetOwnerConnectorText(const CString& text) override;
    void FocusOwnerControl(int flag) override;
    bool GetOwnerEditText(CString& text) override;
    CWnd* FindOwnerWindow() override;

    void LoadFromConnector() override;

    // ---- Message handlers -------------------------------------------------------------------------
    void OnPaint();
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnSetFocus(CWnd* old);
    void OnNcDestroy();
    void PostNcDestroy() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnPassQueryChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnPassChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnPassGotFocus(WPARAM wParam, LPARAM lParam);
    LRESULT OnPassRefused(WPARAM wParam, LPARAM lParam);
    LRESULT OnPassRejectedKey(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetColorMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnIsValidMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFontMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnEnableMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnCtlColorEditMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseWheelMsg(WPARAM wParam, LPARAM lParam);

    // ---- Fields, in order -----------------------------------------------------------------------
    bool autoDropCopy = false;
    CWnd* parent = nullptr;
    int editId = -1;
    UINT ctrlId = 0;
    CString buttonImages = "IDB_DIALOGCOMBOLIST";
    CPDialogComboEdit* edit = nullptr;
    bool deleteOnNcDestroy = false;
    bool ownsData = false;
    bool startAtEnd = false;
    bool noDoneNoticeWhileTyping = false;
    bool inTyping = false;
    int buttonWidth = 18;
    bool showNewButton = false;
    bool* autoDropSetting = nullptr;
    bool dropOnClick = false;
    CString newButtonText;
    CInt newButtonWidth;
    CObject* dataObject = nullptr;
    bool showInfoText = false;
    CString infoText;

    DECLARE_MESSAGE_MAP()

protected:
    // Places the field's window and its edit for the parent (used by Attach and the grid cell).
    bool CreateEditFor(const CRect& client);
    // The parent as a dialog of the extended base, or null.
    class CPDialog2* ParentDialog2() const;
    LRESULT PassToParent(UINT message, WPARAM wParam, LPARAM lParam);
};

class CPDialogComboEdit : public CPEdit
{
    DECLARE_DYNAMIC(CPDialogComboEdit)
public:
    CPDialogComboEdit();
    ~CPDialogComboEdit() override;

    // ---- Slots ----------------------------------------------------------------------------------
    virtual BOOL Create(CPDialogCombo* combo, int editId, const RECT& rect, CObject* data);
    virtual void SetDataObject(CObject* data);
    virtual bool CancelDropDown();
    virtual void RefreshDate();
    virtual void CommitDate();

    bool IsMultiLine() const override;
    bool SelectAllOnFocus() const override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // Opens the drop-down under the rectangle (screen coordinates; empty: anchorRect).
    void OpenDropDown(RECT rect);
    bool IsDropDownOpenHere() const;
    CPDialogCombo* GetCombo() const { return combo; }
    void SetTextGuarded(const CString& newText);

    // ---- Message handlers -------------------------------------------------------------------------
    void OnKeyDown(UINT vk, UINT repeat, UINT flags);
    LRESULT OnSysKeyDownMsg(WPARAM wParam, LPARAM lParam);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnSetFocus(CWnd* old);
    void OnKillFocus(CWnd* next);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    LRESULT OnGetDlgCodeMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseWheelMsg(WPARAM wParam, LPARAM lParam);

    // ---- Fields, in order -----------------------------------------------------------------------
    CPDialogCombo* combo = nullptr;
    int editId = -1;
    CString selectedKey;
    bool focusingAfterOpen = false;
    bool dateMode = false;
    CString textAtOpen;
    CString keyAtOpen;
    CObject* dataObject = nullptr;
    bool wholeText = true;
    RECT anchorRect{};
    bool openingDropDown = false;
    // Up or Down stepped through the rows of the list open now (Escape takes the step back).
    bool steppedSinceOpen = false;

    DECLARE_MESSAGE_MAP()

private:
    // Left and Right at the edge of the text are first offered to the field.
    bool OfferEdgeKey(UINT vk, UINT repeat, UINT flags);
    void OpenUnderField();
};

// The process-wide flags of the combo fields and their drop-downs, with a reset for tests.
struct CComboDialogContext
{
    bool refreshingText = false;      // the edit's text is refreshed from its window
    bool dropDownDestroyed = false;   // a drop-down was destroyed since the last notice
    bool takingSelection = false;     // a row is being written into the field
    bool closing = false;             // a drop-down closes
    bool cancelling = false;          // a drop-down cancels
    bool calendarClosed = false;      // a calendar drop-down was destroyed
    bool calendarClosing = false;     // a calendar drop-down closes
    bool applyingDate = false;        // a calendar drop-down writes its date
};
CComboDialogContext& ComboDialogContext();
void ResetComboDialogContext();

// The picture strip of the field's button: image index i of the strip (12 pixels each) drawn at
// (x, y) with magenta transparent.
void DrawComboButtonImage(CDC& dc, const CString& bitmapName, int index, int x, int y);
