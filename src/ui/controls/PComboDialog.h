#pragma once

// The drop-down dialogs of the combo fields and what the pages that fill them share:
// CPBaseComboDialog is the contract every drop-down fulfils, CPComboDialog the searchable list
// under a column header with its optional "Ny ..." button, information text and automatic
// drop-down check box (template 902), CPComboDialogList its list, and CPComboDialogData the
// data object through which a field gets rows and a drop-down of its own.

#include "platform/text/String.h"
#include "ui/controls/PDialogCombo.h"
#include "ui/controls/PList.h"
#include "ui/dialogs/InfoText.h"
#include "ui/dialogs/PButtons.h"
#include "ui/dialogs/PDialog2.h"

// The row filter of the drop-down lists: true when some tab-separated column of the row begins
// with the wildcard pattern ('*', '?', backslash for a literal), compared without case. An
// empty pattern matches every row; an empty row has no column and matches no other pattern.
bool RowMatchesPattern(const CString& row, const CString& pattern);

inline constexpr UINT kComboDropDownTemplate = 902;
inline constexpr UINT kCalendarDropDownTemplate = 904;
inline constexpr int kComboListId = 9010;
inline constexpr int kComboHeaderId = 9011;
inline constexpr int kComboNewButtonId = 9032;
inline constexpr int kComboInfoTextId = 9057;
inline constexpr int kComboNewAreaId = 9064;
inline constexpr int kComboInfoAreaId = 9065;
inline constexpr int kComboCheckAreaId = 9066;
inline constexpr int kComboAutoDropId = 1009;

class CPComboDialog;

class CPBaseComboDialog : public CPDialog2, public CPDropDownHost
{
public:
    CPBaseComboDialog(UINT templateId, CWnd* parent);
    ~CPBaseComboDialog() override;

    bool IsDropDownDialog() const override { return true; }

    // ---- The drop-down contract -----------------------------------------------------------------
    virtual bool Open(CWnd* parent, CPDialogComboEdit* edit, RECT anchor) = 0;
    virtual bool Close(bool accept, int how) = 0;
    virtual void Refill() {}
    virtual void SelectPrevious() {}
    virtual void SelectNext() {}
    virtual bool KeyDown(UINT key, UINT repeat, UINT flags) { (void)key, (void)repeat, (void)flags; return false; }
    virtual bool Char(UINT ch, UINT repeat, UINT flags) { (void)ch, (void)repeat, (void)flags; return false; }
    virtual CString GetSelectedRowText() { return CString(); }
    virtual void TakeSelection() {}

    // CPDropDownHost: scroll and wheel messages of the dialogs go to the open drop-down.
    LRESULT ForwardMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The drop-down itself, a window in it, or the field that owns it (with its edit).
    bool HoldsFocus(HWND focus) const override;

    CPDialogCombo* GetField() const;
    // The field goes while its drop-down is open (its page closed under it): the drop-down lets
    // go of the field, its edit and its data and goes too, telling nobody.
    virtual void Abandon();
    LRESULT OnNcLButtonDownMsg(WPARAM wParam, LPARAM lParam);

    // ---- Fields, in order (active is the host's) -------------------------------------------------
    bool opening = false;
    bool closePending = false;
    CPComboDialogData* dataObject = nullptr;
    RECT anchorRect{};
    CPDialogComboEdit* edit = nullptr;
    bool takingSelection = false;
    HWND editWindow = nullptr;
    bool destroying = false;

    DECLARE_MESSAGE_MAP()
};

class CPComboDialogList : public CPList
{
public:
    CPComboDialogList();
    ~CPComboDialogList() override;

    // ---- Keyed items ------------------------------------------------------------------------------
    virtual void InsertItemWithId(int index, const CString& text, int id);
    virtual int InsertItemWithKey(int index, const CString& text, const CString& key);
    virtual void AddItemWithId(const CString& text, int id);
    virtual int AddItemWithKey(const CString& text, const CString& key);
    virtual void FreeItemKey(int index);
    virtual CString GetItemKey(int index);
    virtual int GetSelectedId(int& id);
    virtual int GetSelectedKey(CString& key);
    virtual void SelectById(int id);
    virtual void SelectByKey(const CString& key);
    virtual CPComboDialog* GetOwnerDialog() { return ownerDialog; }
    // Empties the list before a fill.
    void ClearItems();

    bool AlwaysShowActiveSelection() override { return true; }
    void DrawColumnText(DRAWITEMSTRUCT* item, int col, RECT rect) override;
    void OnListEvent(int event) override { keepOrder = event != 0; }
    void SetCurSel(int row) override;

    // The row under the point (client coordinates) among the visible rows; -1 when none.
    int RowAtPoint(CPoint point);

    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnKillFocus(CWnd* next);
    void OnDestroy();

    int hoverItem = -1;
    bool keepOrder = false;
    CPComboDialog* ownerDialog = nullptr;
    bool ownsComboKeys = false;

    DECLARE_MESSAGE_MAP()
};

class CPComboDialogData : public CObject
{
public:
    CPComboDialogData();
    ~CPComboDialogData() override;
    CPComboDialogData(const CPComboDialogData&) = delete;
    CPComboDialogData& operator=(const CPComboDialogData&) = delete;

    virtual void Attach(CWnd* parent, UINT ctrlId);
    virtual CPBaseComboDialog* CreateDropDown();
    virtual bool OpenDropDown(CPBaseComboDialog* dialog, CWnd* parent);
    virtual CPDialogCombo* GetCombo() { return &combo; }
    virtual bool FillList(UINT ctrlId, CPComboDialogList* list, const CString& text, bool wholeText);
    virtual const CPColumnDef* GetColumns() { return nullptr; }
    virtual CString GetHeaderText() { return CString(); }
    virtual CString FormatRow(const CString& row) { return row; }
    virtual bool AttachList(CPComboDialog* dialog) { (void)dialog; return false; }
    virtual CPBaseList* GetOwnList() { return nullptr; }
    virtual CWnd* GetScrollTarget() { return nullptr; }
    virtual void OnDropDownDestroyed() {}
    virtual int GetRowCount() { return 0; }
    virtual int GetCurrentRow() { return 0; }
    virtual void SetCurrentRow(int row) { (void)row; }
    virtual CString GetRowText(int row) { (void)row; return CString(); }
    virtual CString GetRowKey(int row) { (void)row; return CString(); }
    virtual bool UsesDialogList() { return false; }

    CPDialogCombo combo;
};

class CPComboDialog : public CPBaseComboDialog, public CInfoTextSupport
{
public:
    // With the anchoring table of the list drop-down.
    explicit CPComboDialog(CWnd* parent = nullptr);
    // The one data objects make: without anchoring table.
    CPComboDialog(CWnd* parent, CPComboDialogData* data);
    ~CPComboDialog() override;

    bool Open(CWnd* parent, CPDialogComboEdit* edit, RECT anchor) override;
    bool Close(bool accept, int how) override;
    void Refill() override;
    void SelectPrevious() override;
    void SelectNext() override;
    CString GetSelectedRowText() override;
    void TakeSelection() override;

    virtual void OnHook() {}
    virtual CPComboDialogList* GetList();
    virtual void Accept(int how);
    virtual void OnHeaderSort(int column, bool descending);

    BOOL OnInitDialog() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT OnControlChanged(WPARAM wParam, LPARAM lParam) override;
    bool IsAreaInitiallyExpanded(int areaId) override;
    void GetWorkArea(RECT& rect) override;

    LRESULT OnActivateMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnDestroyMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnIgnoredMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnVScrollMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnHScrollMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnWheelMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnFocusMsg(WPARAM wParam, LPARAM lParam);
    void OnNewButtonCommand();
    void OnHeaderNotify(NMHDR* header, LRESULT* result);

    CPComboDialogList list;
    CPCheckButton checkBox;

    DECLARE_MESSAGE_MAP()

private:
    // The current row of the data object or the list; -1 when none.
    int CurrentRow();
    void MoveSelection(int step);
    // Notices to the field's parent; false when the drop-down was destroyed meanwhile.
    LRESULT PassScroll(UINT message, WPARAM wParam, LPARAM lParam);
};
