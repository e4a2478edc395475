/*
 * Collects the errors, warnings and notices a dialog finds while it validates, marks the controls
 * concerned and reports everything in one message box. Each AddError, AddWarning or AddNotice
 * overload narrows its arguments down to AddCheck, which refuses repeats and appends an owned
 * record to the handler's list; some overloads then colour the control and give it a tooltip.
 * ShowMessages joins the collected texts, asks the user, and either lets the caller go on or moves
 * the focus to the first check. ClearMarks undoes the marks and frees the records, and a flag
 * shared by all handlers keeps it from running inside itself.
 */
#include "ui/dialogs/ErrorWarningHandler.h"

#include "print/PDrawText.h"
#include "system/MessageBox.h"
#include "ui/dialogs/PCombo.h"
#include "ui/dialogs/PDialog2.h"
#include "ui/dialogs/PEdit.h"
#include "values/StrUtil.h"

#include <stdexcept>

namespace
{
// Set while a ClearMarks of any handler runs: unmarking a control can make its dialog validate
// again, and that pass must not discard the checks being walked.
bool g_clearingMarks = false;

// MarkWindow stores this value in the control's colourClass; UnmarkWindow puts 0 back.
constexpr int kMarkColourClass = 4;
constexpr int kMarkTipWidth = 800;
// A check with this text is a signal, not a message: BuildMessageText then returns an empty string
// and ShowMessages returns false without opening a box.
constexpr const char* kCancelCheckText = "Välj avbryt!";
constexpr const char* kGridClassName = "GXWND";

// Recognises the record that InitErrorWarningEntry makes for id -1. Both parts are needed: an id
// of -1 with a text in first still counts as a location.
bool IsNoLocation(const CIntPairRecord& location)
{
    return location.words[0] == -1 && location.first.IsEmpty();
}

// Finds the edit behind a window, which is either the window itself or one embedded in an owner
// control. A null window gives null, because dynamic_cast passes null through, so callers may hand
// over the result of a failed lookup.
CPEdit* EditOfWindow(CWnd* window)
{
    if (auto* edit = dynamic_cast<CPEdit*>(window))
        return edit;
    if (auto* owner = dynamic_cast<CPEmbeddedEditOwner*>(window))
        return owner->GetEmbeddedEdit();
    return nullptr;
}
}  // namespace

bool IsClearingMarks() { return g_clearingMarks; }
void ResetErrorWarningContext() { g_clearingMarks = false; }

// ---- CSetHandler ------------------------------------------------------------------------------

void CSetHandler::Add(const CString& text) { m_keys[text] = " "; }
// Only the keys matter; the value stored by Add is a filler.
bool CSetHandler::Contains(const CString& text) const { return m_keys.count(text) != 0; }

// ---- CDlgCheckCellList ------------------------------------------------------------------------

CDlgCheckCellList::CDlgCheckCellList(const CDlgCheckCellList& other)
{
    // The list owns its cells through raw pointers, so a copy needs cells of its own; sharing them
    // would make both destructors delete the same objects.
    for (const CDlgCheckCell* c : other.m_items)
        Add(*c);
}

CDlgCheckCellList& CDlgCheckCellList::operator=(const CDlgCheckCellList& other)
{
    // Without this test, assigning a list to itself would empty it in RemoveAll before anything
    // was copied.
    if (this != &other)
    {
        RemoveAll();
        for (const CDlgCheckCell* c : other.m_items)
            Add(*c);
    }
    return *this;
}

CDlgCheckCellList::~CDlgCheckCellList() { RemoveAll(); }

void CDlgCheckCellList::RemoveAll()
{
    for (CDlgCheckCell* c : m_items)
        delete c;
    m_items.clear();
}

void CDlgCheckCellList::Add(const CDlgCheckCell& cell) { m_items.push_back(new CDlgCheckCell(cell)); }
void CDlgCheckCellList::Add(int row, int col, uint8_t skip) { Add(CDlgCheckCell{row, col, skip}); }

// The reference points into the list's own storage and ends with RemoveAll, an assignment to the
// list or its destruction. An index outside 0 to GetCount() - 1 throws.
const CDlgCheckCell& CDlgCheckCellList::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        throw std::invalid_argument("cell index");
    return *m_items[static_cast<size_t>(index)];
}

bool CDlgCheckCellList::Contains(int row, int col) const
{
    for (const CDlgCheckCell* c : m_items)
        if (c->row == row && c->col == col)
            return true;
    return false;
}

// A subset test that ignores order and the skip flag. An empty other list gives true, whatever
// this list holds.
bool CDlgCheckCellList::ContainsAll(const CDlgCheckCellList& other) const
{
    for (const CDlgCheckCell* c : other.m_items)
        if (!Contains(c->row, c->col))
            return false;
    return true;
}

// Compares position by position, so order counts here: (1,2),(3,4) differs from (3,4),(1,2),
// although ContainsAll holds in both directions. The skip flag takes no part.
bool CDlgCheckCellList::operator==(const CDlgCheckCellList& other) const
{
    if (GetCount() != other.GetCount())
        return false;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->row != other.m_items[i]->row || m_items[i]->col != other.m_items[i]->col)
            return false;
    return true;
}

// ---- CDlgCheck --------------------------------------------------------------------------------

CDlgCheck::CDlgCheck(const CDlgCheck& other)
    : kind(other.kind), text(other.text), connector(other.connector), controlId(other.controlId),
      cells(other.cells), location(other.location), page(other.page), direct(other.direct),
      condition(other.condition ? other.condition->Clone() : nullptr)
{
}

CDlgCheck& CDlgCheck::operator=(const CDlgCheck& other)
{
    if (this != &other)
    {
        // The clone is made before the old condition is deleted, so a Clone that throws leaves
        // this check with the condition it had.
        CDlgCheckCondition* copy = other.condition ? other.condition->Clone() : nullptr;
        delete condition;
        condition = copy;
        kind = other.kind;
        text = other.text;
        connector = other.connector;
        controlId = other.controlId;
        cells = other.cells;
        location = other.location;
        page = other.page;
        direct = other.direct;
    }
    return *this;
}

// A check owns its condition, which is why both copying and AddCheck clone it instead of keeping
// the caller's pointer.
CDlgCheck::~CDlgCheck() { delete condition; }

// ---- Records ----------------------------------------------------------------------------------

CIntPairRecord& InitErrorWarningEntry(CIntPairRecord& record, int id)
{
    // An id of -1 produces the "no location" form that IsNoLocation tests for.
    record.words[0] = id;
    record.words[1] = -1;
    record.first.SetEmpty();
    record.second.SetError();
    return record;
}

// ---- CErrorWarningHandler ---------------------------------------------------------------------

CErrorWarningHandler::~CErrorWarningHandler()
{
    // Not through ClearMarks: a handler destroyed while another one clears must still free its
    // checks.
    for (CDlgCheck* c : checks)
        delete c;
    checks.clear();
}

void CErrorWarningHandler::Attach(CPDialog2* newDialog)
{
    // Both pointers are borrowed; the destructor frees neither. Passing null detaches the handler
    // from its dialog and tooltip together.
    dialog = newDialog;
    toolTip = newDialog ? newDialog->GetToolTipCtrl() : nullptr;
}

void CErrorWarningHandler::GoToCheck(const CDlgCheck& check)
{
    if (CPDialog2* d = GetDialog())
        FocusCheck(d, check);
}

CWnd* CErrorWarningHandler::GetCheckWindow(CWnd* window, const CDlgCheck& check)
{
    (void)window;
    // Null for page -1 is not a failure: FocusCheck then falls back to the dialog itself.
    return check.page == -1 ? nullptr : GetPageWindow(check.page);
}

// The check still belongs to the handler, so the reference must not be kept past a ClearMarks. An
// index out of range throws.
const CDlgCheck& CErrorWarningHandler::GetCheck(int index) const
{
    if (index < 0 || index >= GetCheckCount())
        throw std::invalid_argument("check index");
    return *checks[static_cast<size_t>(index)];
}

// Joins two string resources with a space; a second id of 0 means there is no second part.
CString CErrorWarningHandler::TextOf(UINT textId, UINT textId2)
{
    CString text = LoadResString(textId);
    if (textId2 != 0)
        text += " " + LoadResString(textId2);
    return text;
}

// The common entry for checks that must not repeat. Kind is 0 for an error, 1 for a warning and 2
// for a notice. Returns false, adding nothing, when a check of the same kind, control id,
// connector and text (ignoring case) already covers the same cells. Location, page and condition
// are not compared. It places no mark; that is left to the callers.
bool CErrorWarningHandler::AddCheck(const CIntPairRecord& location, int page, int kind, const CString& text,
                                    CPCtrlConnector* connector, int controlId, int row, int col,
                                    const CDlgCheckCellList* cells, const CDlgCheckCondition* condition)
{
    for (const CDlgCheck* c : checks)
    {
        if (c->kind != kind || CompareNoCaseSv(c->text, text) != 0 || c->controlId != controlId ||
            c->connector != connector)
            continue;
        // A stored check without cells covers the whole control, so a later single cell with the
        // same text is refused. If the stored cells are (2,1) and (2,3), a new (2,3) is refused
        // and a new (2,4) is added. A new cell list is refused only when the stored cells include
        // all of it.
        const bool sameCells = cells ? c->cells.ContainsAll(*cells)
                                     : (c->cells.GetCount() == 0 || c->cells.Contains(row, col));
        if (sameCells)
            return false;
    }
    auto* check = new CDlgCheck;
    check->kind = kind;
    check->text = text;
    check->page = page;
    check->location = location;
    // The caller keeps its own condition and may free it after the call.
    check->condition = condition ? condition->Clone() : nullptr;
    if (cells)
    {
        // The target is chosen in order: a cell list wins, then a row of -1 means the whole
        // control, by connector if there is one and otherwise by id. Any other row makes a list of
        // one cell. The connector is stored only in the second case.
        check->controlId = controlId;
        check->cells = *cells;
    }
    else if (row == -1 && connector)
        check->connector = connector;
    else if (row == -1)
        check->controlId = controlId;
    else
    {
        check->controlId = controlId;
        // Skip 0 makes the cell one that FocusCheck may move to.
        check->cells.Add(row, col, 0);
    }
    checks.push_back(check);
    return true;
}

bool CErrorWarningHandler::AddCheckById(int page, int kind, const CString& text, int controlId, int row, int col,
                                        const CDlgCheckCellList* cells)
{
    return AddCheck(CIntPairRecord(), page, kind, text, nullptr, controlId, row, col, cells, nullptr);
}

// Appends without looking for a repeat, so the same text can be listed twice; BuildMessageText
// still shows it once. The check is flagged as direct and gets no page, control or mark here.
void CErrorWarningHandler::AppendDirect(int kind, const CIntPairRecord& location, const CString& text,
                                        const CDlgCheckCondition* condition)
{
    auto* check = new CDlgCheck;
    check->kind = kind;
    check->text = text;
    check->location = location;
    check->direct = 1;
    check->condition = condition ? condition->Clone() : nullptr;
    checks.push_back(check);
}

void CErrorWarningHandler::AddErrorEntry(const CIntPairRecord& location, const CString& text,
                                         const CDlgCheckCondition* condition)
{
    AppendDirect(0, location, text, condition);
}

void CErrorWarningHandler::AddWarningEntry(const CIntPairRecord& location, const CString& text,
                                           const CDlgCheckCondition* condition)
{
    AppendDirect(1, location, text, condition);
}

// ---- Errors -----------------------------------------------------------------------------------

void CErrorWarningHandler::AddError(const CIntPairRecord& location, CPCtrlConnector* connector, const CString& text,
                                    const CDlgCheckCondition* condition)
{
    AddCheck(location, -1, 0, text, connector, -1, -1, -1, nullptr, condition);
    // The result of AddCheck is not used: the control is marked with this text even when the check
    // was already listed.
    MarkConnector(connector, text, -1);
}

void CErrorWarningHandler::AddError(const CIntPairRecord& location, CPCtrlConnector* connector, UINT textId,
                                    UINT textId2, const CDlgCheckCondition* condition)
{
    AddError(location, connector, TextOf(textId, textId2), condition);
}

bool CErrorWarningHandler::AddError(const CIntPairRecord& location, int page, int controlId, const CString& text)
{
    // A repeated check returns here, so the control is not marked a second time.
    if (!AddCheck(location, page, 0, text, nullptr, controlId))
        return false;
    OnMarkControl(location, page, controlId, text);
    return true;
}

bool CErrorWarningHandler::AddError(const CIntPairRecord& location, int controlId, int row, int col,
                                    const CString& text)
{
    // An error on a cell colours no control. It is found again through FindCellError, which looks
    // in the list by control id, row and column.
    return AddCheck(location, -1, 0, text, nullptr, controlId, row, col);
}

bool CErrorWarningHandler::AddError(const CIntPairRecord& location, int controlId, int row, int col, UINT textId)
{
    return AddError(location, controlId, row, col, TextOf(textId));
}

void CErrorWarningHandler::AddError(const CIntPairRecord& location, int controlId, const CDlgCheckCellList& cells,
                                    const CString& text)
{
    AddCheck(location, -1, 0, text, nullptr, controlId, -1, -1, &cells);
}

void CErrorWarningHandler::AddError(int controlId, const CString& text)
{
    if (AddCheckById(-1, 0, text, controlId))
        MarkChild(GetDialog(), controlId, text, -1);
}

bool CErrorWarningHandler::AddError(int controlId, int row, int col, const CString& text)
{
    return AddCheckById(-1, 0, text, controlId, row, col);
}

bool CErrorWarningHandler::AddError(int controlId, int row, int col, UINT textId)
{
    return AddError(controlId, row, col, TextOf(textId));
}

bool CErrorWarningHandler::AddError(int controlId, const CDlgCheckCellList& cells, const CString& text)
{
    return AddCheckById(-1, 0, text, controlId, -1, -1, &cells);
}

bool CErrorWarningHandler::AddError(int page, int controlId, const CString& text)
{
    if (!AddCheckById(page, 0, text, controlId))
        return false;
    // A control id of -1 means the error concerns no particular control, so it is listed without a
    // mark. Page -1 means the control sits on the dialog itself.
    if (controlId != -1)
        MarkChild(page == -1 ? static_cast<CWnd*>(GetDialog()) : GetPageWindow(page), controlId, text, page);
    return true;
}

bool CErrorWarningHandler::AddError(int page, int controlId, UINT textId)
{
    return AddError(page, controlId, TextOf(textId));
}

bool CErrorWarningHandler::AddError(int page, int controlId, int row, int col, const CString& text)
{
    return AddCheckById(page, 0, text, controlId, row, col);
}

bool CErrorWarningHandler::AddError(int page, int controlId, int row, int col, UINT textId)
{
    return AddError(page, controlId, row, col, TextOf(textId));
}

bool CErrorWarningHandler::AddError(int page, int controlId, const CDlgCheckCellList& cells, const CString& text)
{
    return AddCheckById(page, 0, text, controlId, -1, -1, &cells);
}

bool CErrorWarningHandler::AddError(int page, int controlId, const CDlgCheckCellList& cells, UINT textId)
{
    return AddError(page, controlId, cells, TextOf(textId));
}

// ---- Warnings ---------------------------------------------------------------------------------

void CErrorWarningHandler::AddWarning(const CIntPairRecord& location, CPCtrlConnector* connector,
                                      const CString& text, const CDlgCheckCondition* condition)
{
    AddCheck(location, -1, 1, text, connector, -1, -1, -1, nullptr, condition);
    // ShowWarningMarks decides about the colour and tooltip only; the warning is listed and
    // reported either way.
    if (ShowWarningMarks())
        MarkConnector(connector, text, -1);
}

void CErrorWarningHandler::AddWarning(const CIntPairRecord& location, CPCtrlConnector* connector, UINT textId,
                                      UINT textId2, const CDlgCheckCondition* condition)
{
    AddWarning(location, connector, TextOf(textId, textId2), condition);
}

void CErrorWarningHandler::AddWarning(const CIntPairRecord& location, int page, CPCtrlConnector* connector,
                                      const CString& text)
{
    AddCheck(location, page, 1, text, connector, -1);
    if (ShowWarningMarks())
        MarkConnector(connector, text, page);
}

void CErrorWarningHandler::AddWarning(const CIntPairRecord& location, int page, CPCtrlConnector* connector,
                                      UINT textId)
{
    AddWarning(location, page, connector, TextOf(textId));
}

bool CErrorWarningHandler::AddWarning(const CIntPairRecord& location, int controlId, const CString& text)
{
    return AddCheck(location, -1, 1, text, nullptr, controlId);
}

bool CErrorWarningHandler::AddWarning(const CIntPairRecord& location, int page, int controlId, const CString& text)
{
    // Only listed. The error overload with the same arguments also calls OnMarkControl, this one
    // does not.
    return AddCheck(location, page, 1, text, nullptr, controlId);
}

bool CErrorWarningHandler::AddWarning(const CIntPairRecord& location, int controlId, int row, int col,
                                      const CString& text)
{
    return AddCheck(location, -1, 1, text, nullptr, controlId, row, col);
}

bool CErrorWarningHandler::AddWarning(const CIntPairRecord& location, int controlId, int row, int col, UINT textId)
{
    return AddWarning(location, controlId, row, col, TextOf(textId));
}

bool CErrorWarningHandler::AddWarning(const CIntPairRecord& location, int controlId, const CDlgCheckCellList& cells,
                                      const CString& text)
{
    return AddCheck(location, -1, 1, text, nullptr, controlId, -1, -1, &cells);
}

bool CErrorWarningHandler::AddWarning(int controlId, const CString& text)
{
    if (!AddCheckById(-1, 1, text, controlId))
        return false;
    // The warning is already in the list here, so switching the marks off does not change the
    // return value.
    if (ShowWarningMarks() && controlId != -1)
        MarkChild(GetDialog(), controlId, text, -1);
    return true;
}

bool CErrorWarningHandler::AddWarning(int controlId, UINT textId) { return AddWarning(controlId, TextOf(textId)); }

bool CErrorWarningHandler::AddWarning(int controlId, int row, int col, const CString& text)
{
    return AddCheckById(-1, 1, text, controlId, row, col);
}

bool CErrorWarningHandler::AddWarning(int controlId, int row, int col, UINT textId)
{
    return AddWarning(controlId, row, col, TextOf(textId));
}

bool CErrorWarningHandler::AddWarning(int page, int controlId, const CString& text)
{
    if (!AddCheckById(page, 1, text, controlId))
        return false;
    if (ShowWarningMarks() && controlId != -1)
        MarkChild(page == -1 ? static_cast<CWnd*>(GetDialog()) : GetPageWindow(page), controlId, text, page);
    return true;
}

bool CErrorWarningHandler::AddWarning(int page, int controlId, UINT textId)
{
    return AddWarning(page, controlId, TextOf(textId));
}

bool CErrorWarningHandler::AddWarning(int page, int controlId, int row, int col, const CString& text)
{
    return AddCheckById(page, 1, text, controlId, row, col);
}

bool CErrorWarningHandler::AddWarning(int page, int controlId, int row, int col, UINT textId)
{
    return AddWarning(page, controlId, row, col, TextOf(textId));
}

bool CErrorWarningHandler::AddWarning(int page, int controlId, const CDlgCheckCellList& cells, const CString& text)
{
    return AddCheckById(page, 1, text, controlId, -1, -1, &cells);
}

bool CErrorWarningHandler::AddWarning(int page, int controlId, const CDlgCheckCellList& cells, UINT textId)
{
    return AddWarning(page, controlId, cells, TextOf(textId));
}

bool CErrorWarningHandler::AddNotice(const CString& text)
{
    // A notice belongs to no place, page or control. Its kind, 2, never counts as an error and
    // leaves onlyNotices true in BuildMessageText, so a list of notices alone gets the box that
    // asks nothing. The same text a second time returns false.
    CIntPairRecord location;
    InitErrorWarningEntry(location, -1);
    return AddCheck(location, -1, 2, text, nullptr, -1);
}

// Goes through the overload for a control on the dialog, so repeated calls list the error once.
void CErrorWarningHandler::AddEmptyTransactionError() { AddError(kTransactionFieldId, TextOf(61556)); }

// ---- Marks ------------------------------------------------------------------------------------

CPEdit* CErrorWarningHandler::GetConnectorEdit(CPCtrlConnector* connector)
{
    // The steps tolerate null: a missing connector, one without a CPCtrl, or a control that is no
    // edit all end in null, and MarkConnector then tries the combo box.
    auto* ctrl = connector ? dynamic_cast<CPCtrl*>(connector->GetCtrl()) : nullptr;
    return ctrl ? EditOfWindow(ctrl->GetControlWnd()) : nullptr;
}

CPCombo* CErrorWarningHandler::GetConnectorCombo(CPCtrlConnector* connector)
{
    auto* ctrl = connector ? dynamic_cast<CPCtrl*>(connector->GetCtrl()) : nullptr;
    return ctrl ? dynamic_cast<CPCombo*>(ctrl->GetControlWnd()) : nullptr;
}

void CErrorWarningHandler::MarkEdit(CPEdit* edit, const CString& text, int page)
{
    if (edit)
        MarkWindow(edit, edit->colourClass, text, page);
}

void CErrorWarningHandler::MarkCombo(CPCombo* combo, const CString& text, int page)
{
    if (combo)
        MarkWindow(combo, combo->colourClass, text, page);
}

// Colours a control and gives it the check's text as a tooltip. The colour class comes by
// reference because the field belongs to CPEdit or CPCombo, not to CWnd.
void CErrorWarningHandler::MarkWindow(CWnd* control, int& colourClass, const CString& text, int page)
{
    colourClass = kMarkColourClass;
    // The colour class is set before this test, so a control without a window still carries it;
    // only the repaint and the tooltip need a window.
    if (!control->IsWindow())
        return;
    control->Invalidate(TRUE);
    CToolTipCtrl* tip = page == -1 ? GetToolTipCtrl() : GetPageToolTipCtrl(page);
    if (!tip || !tip->IsWindow())
        return;
    // The text loses its markup for the tooltip. The tool is added with id 0, the same id that
    // UnmarkWindow gives to DelTool.
    tip->AddTool(control, StripMarkup(text), nullptr, 0);
    savedTipWidth = tip->SetMaxTipWidth(kMarkTipWidth);
    tip->Activate(TRUE);
}

void CErrorWarningHandler::MarkConnector(CPCtrlConnector* connector, const CString& text, int page)
{
    // A connector that leads to neither an edit nor a combo box gets no mark; its check stays
    // listed all the same.
    if (CPEdit* edit = GetConnectorEdit(connector))
        MarkEdit(edit, text, page);
    else if (CPCombo* combo = GetConnectorCombo(connector))
        MarkCombo(combo, text, page);
}

void CErrorWarningHandler::MarkChild(CWnd* window, int controlId, const CString& text, int page)
{
    if (!window || !window->IsWindow())
        return;
    CWnd* child = window->GetDlgItem(controlId);
    if (CPEdit* edit = EditOfWindow(child))
        MarkEdit(edit, text, page);
    else if (auto* combo = dynamic_cast<CPCombo*>(child))
        // A combo box on a page takes the dialog's tooltip.
        MarkCombo(combo, text, -1);
}

void CErrorWarningHandler::UnmarkWindow(CWnd* control, int page, bool dialogTip)
{
    if (!control || !control->IsWindow())
        return;
    // Only these two types can carry a mark, so any other control is left untouched, tooltip
    // included.
    if (auto* edit = dynamic_cast<CPEdit*>(control))
        edit->colourClass = 0;
    else if (auto* combo = dynamic_cast<CPCombo*>(control))
        combo->colourClass = 0;
    else
        return;
    control->Invalidate(TRUE);
    CToolTipCtrl* tip = dialogTip || page == -1 ? GetToolTipCtrl() : GetPageToolTipCtrl(page);
    if (!tip || !tip->IsWindow())
        return;
    tip->SetMaxTipWidth(savedTipWidth);
    tip->DelTool(control, 0);
}

void CErrorWarningHandler::UnmarkChild(CWnd* window, int controlId, int page)
{
    if (!window || !window->IsWindow())
        return;
    CWnd* child = window->GetDlgItem(controlId);
    // An edit embedded in an owner control is unmarked itself, not its owner, matching MarkChild.
    // For a child that is neither edit nor combo box the cast below gives null, which UnmarkWindow
    // ignores.
    if (CPEdit* edit = EditOfWindow(child))
        UnmarkWindow(edit, page, false);
    else
        UnmarkWindow(dynamic_cast<CPCombo*>(child), page, false);
}

void CErrorWarningHandler::UnmarkPageControl(const CIntPairRecord& location, int page, int controlId)
{
    // Does nothing for a check with a location, or when page or control is missing.
    if (IsNoLocation(location) && page != -1 && controlId != -1)
        UnmarkChild(GetPageWindow(page), controlId, page);
}

// Empties the list and frees every check. With unmark false the controls keep their colours and
// tooltips and only the records go.
void CErrorWarningHandler::ClearMarks(bool unmark)
{
    // A nested call leaves checks and marks as they are, so a caller that runs during a clear
    // cannot count on an empty list; IsClearingMarks tells it so.
    if (g_clearingMarks)
        return;
    g_clearingMarks = true;
    try
    {
        while (!checks.empty())
        {
            // The check stays in the list while its control is unmarked. If that throws, the list
            // still owns it and the destructor frees it.
            CDlgCheck* check = checks.back();
            if (unmark)
            {
                if (check->connector)
                {
                    if (CPEdit* edit = GetConnectorEdit(check->connector))
                        UnmarkWindow(edit, check->page, true);
                    else
                        UnmarkWindow(GetConnectorCombo(check->connector), check->page, true);
                }
                else if (check->controlId != -1)
                {
                    CWnd* window =
                        check->page == -1 ? static_cast<CWnd*>(GetDialog()) : GetPageWindow(check->page);
                    UnmarkChild(window, check->controlId, check->page);
                }
                if (!check->connector && check->page != -1 && check->controlId != -1 && check->cells.GetCount() == 0)
                    UnmarkPageControl(check->location, check->page, check->controlId);
            }
            checks.pop_back();
            delete check;
        }
    }
    catch (...)
    {
        // Without this reset an exception would leave the flag set, and every later ClearMarks of
        // any handler would return at once.
        g_clearingMarks = false;
        throw;
    }
    g_clearingMarks = false;
}

// ---- Lookups ----------------------------------------------------------------------------------

bool CErrorWarningHandler::FindCell(int kind, int controlId, int row, int col, CString* text) const
{
    // The first match in order of adding wins. A check without cells does not match, since its
    // empty list contains no cell. With an error on (0,1) and (0,2), asking for (0,2) succeeds and
    // (1,2) fails. Page is not considered.
    for (const CDlgCheck* c : checks)
    {
        if (c->kind == kind && c->controlId == controlId && c->cells.Contains(row, col))
        {
            if (text)
                *text = c->text;
            return true;
        }
    }
    // A miss empties the caller's text, so an old message cannot linger in a reused string.
    if (text)
        text->Empty();
    return false;
}

bool CErrorWarningHandler::FindCellError(int controlId, int row, int col, CString& text) const
{
    return FindCell(0, controlId, row, col, &text);
}
bool CErrorWarningHandler::FindCellError(int controlId, int row, int col) const
{
    return FindCell(0, controlId, row, col, nullptr);
}
bool CErrorWarningHandler::FindCellWarning(int controlId, int row, int col, CString& text) const
{
    return FindCell(1, controlId, row, col, &text);
}
bool CErrorWarningHandler::FindCellWarning(int controlId, int row, int col) const
{
    return FindCell(1, controlId, row, col, nullptr);
}

// ---- Reporting --------------------------------------------------------------------------------

CString CErrorWarningHandler::BuildMessageText(bool& hasError, bool& onlyNotices) const
{
    // The result has three forms: an empty string when the cancel text was found, "#" when no
    // check has a text, and otherwise the message. The first pass sets both flags and counts the
    // distinct texts, because the second must know before its first line whether to number them.
    hasError = false;
    onlyNotices = true;
    CSetHandler seen;
    int distinct = 0;
    for (const CDlgCheck* c : checks)
    {
        if (c->text.IsEmpty())
            continue;
        // Every check with a text decides the buttons, also one whose text was shown already:
        // a warning must not let an error with the same text pass.
        if (c->kind != 2)
            onlyNotices = false;
        if (c->kind == 0)
            hasError = true;
        if (!seen.Contains(c->text))
        {
            seen.Add(c->text);
            ++distinct;
        }
    }
    // The second pass uses the same set to drop repeats, so it must start empty.
    seen.RemoveAll();

    CString result;
    int number = 1;
    for (const CDlgCheck* c : checks)
    {
        if (c->text.IsEmpty() || seen.Contains(c->text))
            continue;
        // Returns at once and discards the texts gathered so far, whatever other checks are
        // listed.
        if (CompareNoCaseSv(c->text, kCancelCheckText) == 0)
            return CString();
        seen.Add(c->text);
        // Checks "A", "B", "A" give "1. A", a blank line and "2. B"; a single distinct text "A"
        // stays plain "A".
        if (distinct > 1)
        {
            result.AppendFormat("%d. ", number);
            ++number;
        }
        result += c->text + "\n\n";
    }
    // Cuts the two line breaks after the last text.
    if (result.GetLength() >= 2)
        result = result.Left(result.GetLength() - 2);
    if (result.IsEmpty())
        result = "#";
    return result;
}

// Returns true when the caller may go on and false when it must stop. An empty list, or one
// without texts, goes on without a box.
bool CErrorWarningHandler::ShowMessages(bool errorsBlock, bool okOnly)
{
    if (checks.empty())
        return true;
    bool hasError = false;
    bool onlyNotices = true;
    CString text = BuildMessageText(hasError, onlyNotices);
    if (text.IsEmpty())
        return false;
    if (text == "#")
        return true;
    // A copy, so that moving the focus afterwards does not depend on the list still holding this
    // check once the message box has closed.
    const CDlgCheck first(*checks.front());
    // Three cases leave no choice: only notices, an error that blocks, or a caller that asks for
    // it. Otherwise the default is button 2, so accepting the default does not go on.
    const bool okBox = onlyNotices || (errorsBlock && hasError) || okOnly;
    const CString buttons = LoadResString(okBox ? 810 : 814);
    const int defaultButton = okBox ? 1 : 2;
    // Added only after the "#" test, so a header by itself does not open a box.
    if (!header.IsEmpty())
        text = header + "\r\n\r\n" + text;
    const int answer = PMessageBoxWarning(text, buttons, defaultButton, defaultButton, 0);
    // Answer 1 goes on unless an error blocks. With warnings only, 1 calls OnContinue and returns
    // true, while 2 moves to the first check and returns false. With errorsBlock and an error,
    // even 1 returns false. With errorsBlock false, an error is treated like a warning.
    if (answer == 1 && !(errorsBlock && hasError))
    {
        OnContinue();
        return true;
    }
    GoToCheck(first);
    return false;
}

void CErrorWarningHandler::FocusCheck(CWnd* window, const CDlgCheck& check)
{
    CWnd* target = GetCheckWindow(window, check);
    if (!target)
        target = GetDialog();
    if (!target || !target->IsWindow())
        return;
    // A connector knows its control, so no lookup by id is needed; without a CPCtrl behind it the
    // focus stays put.
    if (check.connector)
    {
        if (auto* ctrl = dynamic_cast<CPCtrl*>(check.connector->GetCtrl()))
            ctrl->SetFocusToControl(false);
        return;
    }
    CWnd* child = target->GetDlgItem(check.controlId);
    if (!child)
        return;
    if (check.cells.GetCount() > 0)
    {
        char className[32] = {};
        ::GetClassName(child->m_hWnd, className, sizeof className);
        // The message below is meant for the grid class; a cell check on any other control moves
        // nothing.
        if (CString(className) != kGridClassName)
            return;
        for (int i = 0; i < check.cells.GetCount(); ++i)
        {
            const CDlgCheckCell& cell = check.cells.GetAt(i);
            // Cells with a non-zero skip are passed over, and the first other cell becomes the
            // current one. If all are skipped, the focus does not move.
            if (cell.skip == 0)
            {
                // The message counts rows and columns one higher than the check does: cell (0,2)
                // is sent as 1 and 3.
                child->SendMessage(CPM_SETCURRENTCELL, static_cast<WPARAM>(cell.row + 1),
                                   static_cast<LPARAM>(cell.col + 1));
                return;
            }
        }
        return;
    }
    // A CPDialog target moves the focus through its own GotoControl; other windows get a plain
    // SetFocus.
    if (auto* d = dynamic_cast<CPDialog*>(target))
        d->GotoControl(child);
    else
        child->SetFocus();
}
