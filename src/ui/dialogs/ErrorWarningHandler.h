#pragma once

// Field validation for dialogs and pages. Validation code registers every problem it finds as a
// check: an error, a warning or a notice, with its message and the place it concerns (a bound
// control, a control id on the dialog or on a page, or grid cells). An error marks its edit or
// combo box at once (colour class 4 and the message as tooltip). Before the owner saves or
// leaves a page, ShowMessages reports all messages in one warning box, with the choice to go on
// or to cancel; on cancel the focus goes to the field of the first check. ClearMarks takes the
// marks off and discards the checks before the owner validates again.

#include "platform/gui/ToolTip.h"
#include "platform/gui/Wnd.h"
#include "platform/text/String.h"
#include "values/IntPairRecord.h"

#include <cstdint>
#include <map>
#include <vector>

class CPCtrlConnector;
class CPDialog2;
class CPEdit;
class CPCombo;

// A set of texts; keys compare exactly.
class CSetHandler
{
public:
    virtual ~CSetHandler() = default;
    void Add(const CString& text);
    bool Contains(const CString& text) const;
    void RemoveAll() { m_keys.clear(); }

private:
    std::map<CString, CString> m_keys;
};

// One grid cell a check concerns, in 0-based data coordinates; a cell with a non-zero skip byte
// is passed over when the focus moves to the check.
struct CDlgCheckCell
{
    int row = 0;
    int col = 0;
    uint8_t skip = 0;
};

class CDlgCheckCellList
{
public:
    CDlgCheckCellList() = default;
    CDlgCheckCellList(const CDlgCheckCellList& other);
    CDlgCheckCellList& operator=(const CDlgCheckCellList& other);
    ~CDlgCheckCellList();

    void RemoveAll();
    void Add(const CDlgCheckCell& cell);
    void Add(int row, int col, uint8_t skip = 0);
    int GetCount() const { return static_cast<int>(m_items.size()); }
    // Throws std::invalid_argument for an index outside the list.
    const CDlgCheckCell& GetAt(int index) const;
    bool Contains(int row, int col) const;
    // Every cell of the other list is here (an empty list is always contained).
    bool ContainsAll(const CDlgCheckCellList& other) const;
    bool operator==(const CDlgCheckCellList& other) const;

private:
    std::vector<CDlgCheckCell*> m_items;
};

// An object the owner attaches to a check; the handler only copies and deletes it.
class CDlgCheckCondition
{
public:
    virtual CDlgCheckCondition* Clone() const = 0;
    virtual ~CDlgCheckCondition() = default;
};

class CDlgCheck
{
public:
    CDlgCheck() = default;
    CDlgCheck(const CDlgCheck& other);
    CDlgCheck& operator=(const CDlgCheck& other);
    virtual ~CDlgCheck();

    int kind = 0;  // 0 error, 1 warning, 2 notice
    CString text;
    CPCtrlConnector* connector = nullptr;
    int controlId = -1;
    CDlgCheckCellList cells;
    CIntPairRecord location;
    int page = -1;
    int direct = 0;
    CDlgCheckCondition* condition = nullptr;  // owned
};

// A control that holds an edit of its own (the combo-dialog field) answers it through this, so
// that the handler can mark and unmark that edit without knowing the control's class.
class CPEmbeddedEditOwner
{
public:
    virtual ~CPEmbeddedEditOwner() = default;
    virtual CPEdit* GetEmbeddedEdit() = 0;
};

// Sets the record's first word to id, the second to -1, the first number empty and the second
// in its error state; the other words are left as they are.
CIntPairRecord& InitErrorWarningEntry(CIntPairRecord& record, int id);

// The control id of the field an empty transaction is reported on.
inline constexpr int kTransactionFieldId = 1164;

class CErrorWarningHandler
{
public:
    CErrorWarningHandler() = default;
    CErrorWarningHandler(const CErrorWarningHandler&) = delete;
    CErrorWarningHandler& operator=(const CErrorWarningHandler&) = delete;

    // ---- Slots 0 to 14 ----------------------------------------------------------------------------
    // Discards the checks and leaves the controls as they are (they may be gone already).
    virtual ~CErrorWarningHandler();
    virtual CToolTipCtrl* GetPageToolTipCtrl(int page) { (void)page; return nullptr; }
    virtual CToolTipCtrl* GetToolTipCtrl() { return toolTip; }
    virtual CWnd* GetPageWindow(int page) { (void)page; return nullptr; }
    virtual CPDialog2* GetDialog() { return dialog; }
    virtual void SetDialog(CPDialog2* newDialog) { dialog = newDialog; }
    virtual void GoToCheck(const CDlgCheck& check);
    virtual void OnContinue() {}
    virtual void Attach(CPDialog2* newDialog);
    // True means go on. errorsBlock: errors only let the user confirm; okOnly: "OK" only.
    virtual bool ShowMessages(bool errorsBlock, bool okOnly);
    virtual void FocusCheck(CWnd* window, const CDlgCheck& check);
    virtual void OnMarkControl(const CIntPairRecord& location, int page, int controlId, const CString& text)
    {
        (void)location; (void)page; (void)controlId; (void)text;
    }
    virtual void UnmarkPageControl(const CIntPairRecord& location, int page, int controlId);
    virtual CWnd* GetCheckWindow(CWnd* window, const CDlgCheck& check);
    virtual bool ShowWarningMarks() { return false; }

    // ---- Core registration --------------------------------------------------------------------------
    bool AddCheck(const CIntPairRecord& location, int page, int kind, const CString& text, CPCtrlConnector* connector,
                  int controlId, int row = -1, int col = -1, const CDlgCheckCellList* cells = nullptr,
                  const CDlgCheckCondition* condition = nullptr);
    bool AddCheckById(int page, int kind, const CString& text, int controlId, int row = -1, int col = -1,
                      const CDlgCheckCellList* cells = nullptr);
    void AddErrorEntry(const CIntPairRecord& location, const CString& text, const CDlgCheckCondition* condition);
    void AddWarningEntry(const CIntPairRecord& location, const CString& text, const CDlgCheckCondition* condition);

    // ---- Errors -----------------------------------------------------------------------------------
    void AddError(const CIntPairRecord& location, CPCtrlConnector* connector, const CString& text,
                  const CDlgCheckCondition* condition = nullptr);
    void AddError(const CIntPairRecord& location, CPCtrlConnector* connector, UINT textId, UINT textId2,
                  const CDlgCheckCondition* condition = nullptr);
    bool AddError(const CIntPairRecord& location, int page, int controlId, const CString& text);
    bool AddError(const CIntPairRecord& location, int controlId, int row, int col, const CString& text);
    bool AddError(const CIntPairRecord& location, int controlId, int row, int col, UINT textId);
    void AddError(const CIntPairRecord& location, int controlId, const CDlgCheckCellList& cells, const CString& text);
    void AddError(int controlId, const CString& text);
    bool AddError(int controlId, int row, int col, const CString& text);
    bool AddError(int controlId, int row, int col, UINT textId);
    bool AddError(int controlId, const CDlgCheckCellList& cells, const CString& text);
    bool AddError(int page, int controlId, const CString& text);
    bool AddError(int page, int controlId, UINT textId);
    bool AddError(int page, int controlId, int row, int col, const CString& text);
    bool AddError(int page, int controlId, int row, int col, UINT textId);
    bool AddError(int page, int controlId, const CDlgCheckCellList& cells, const CString& text);
    bool AddError(int page, int controlId, const CDlgCheckCellList& cells, UINT textId);

    // ---- Warnings ---------------------------------------------------------------------------------
    void AddWarning(const CIntPairRecord& location, CPCtrlConnector* connector, const CString& text,
                    const CDlgCheckCondition* condition = nullptr);
    void AddWarning(const CIntPairRecord& location, CPCtrlConnector* connector, UINT textId, UINT textId2,
                    const CDlgCheckCondition* condition = nullptr);
    void AddWarning(const CIntPairRecord& location, int page, CPCtrlConnector* connector, const CString& text);
    void AddWarning(const CIntPairRecord& location, int page, CPCtrlConnector* connector, UINT textId);
    // Answers whether the check was added.
    bool AddWarning(const CIntPairRecord& location, int controlId, const CString& text);
    bool AddWarning(const CIntPairRecord& location, int page, int controlId, const CString& text);
    bool AddWarning(const CIntPairRecord& location, int controlId, int row, int col, const CString& text);
    bool AddWarning(const CIntPairRecord& location, int controlId, int row, int col, UINT textId);
    bool AddWarning(const CIntPairRecord& location, int controlId, const CDlgCheckCellList& cells,
                    const CString& text);
    bool AddWarning(int controlId, const CString& text);
    bool AddWarning(int controlId, UINT textId);
    bool AddWarning(int controlId, int row, int col, const CString& text);
    bool AddWarning(int controlId, int row, int col, UINT textId);
    bool AddWarning(int page, int controlId, const CString& text);
    bool AddWarning(int page, int controlId, UINT textId);
    bool AddWarning(int page, int controlId, int row, int col, const CString& text);
    bool AddWarning(int page, int controlId, int row, int col, UINT textId);
    bool AddWarning(int page, int controlId, const CDlgCheckCellList& cells, const CString& text);
    bool AddWarning(int page, int controlId, const CDlgCheckCellList& cells, UINT textId);

    bool AddNotice(const CString& text);
    void AddEmptyTransactionError();

    // ---- Marks and lookups --------------------------------------------------------------------------
    void ClearMarks(bool unmark);
    void ClearMarks() { ClearMarks(true); }
    void ClearChecks() { ClearMarks(false); }
    bool FindCellError(int controlId, int row, int col, CString& text) const;
    bool FindCellError(int controlId, int row, int col) const;
    bool FindCellWarning(int controlId, int row, int col, CString& text) const;
    bool FindCellWarning(int controlId, int row, int col) const;

    // The message text ShowMessages shows (without the header); empty for a "Välj avbryt!"
    // check, "#" when no check has a text. The flags come from every check with a text.
    CString BuildMessageText(bool& hasError, bool& onlyNotices) const;

    int GetCheckCount() const { return static_cast<int>(checks.size()); }
    // Throws std::invalid_argument for an index outside the list.
    const CDlgCheck& GetCheck(int index) const;

    // The edit or combo box behind a connector's control; null when it is neither.
    static CPEdit* GetConnectorEdit(CPCtrlConnector* connector);
    static CPCombo* GetConnectorCombo(CPCtrlConnector* connector);

    // ---- Fields -------------------------------------------------------------------------------------
    std::vector<CDlgCheck*> checks;
    CString header;
    CPDialog2* dialog = nullptr;
    CToolTipCtrl* toolTip = nullptr;
    int savedTipWidth = -1;

protected:
    void MarkEdit(CPEdit* edit, const CString& text, int page);
    void MarkCombo(CPCombo* combo, const CString& text, int page);
    void MarkWindow(CWnd* control, int& colourClass, const CString& text, int page);
    void MarkConnector(CPCtrlConnector* connector, const CString& text, int page);
    // The edit, the combo-dialog field's edit or the combo box with the id on the window.
    void MarkChild(CWnd* window, int controlId, const CString& text, int page);
    void UnmarkWindow(CWnd* control, int page, bool dialogTip);
    void UnmarkChild(CWnd* window, int controlId, int page);

private:
    static CString TextOf(UINT textId, UINT textId2 = 0);
    bool FindCell(int kind, int controlId, int row, int col, CString* text) const;
    void AppendDirect(int kind, const CIntPairRecord& location, const CString& text,
                      const CDlgCheckCondition* condition);
};

// Whether a ClearMarks of any handler is running; for tests.
bool IsClearingMarks();
// Clears the process-wide clearing flag; for tests.
void ResetErrorWarningContext();
