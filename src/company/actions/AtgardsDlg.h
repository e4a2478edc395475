#pragma once

// The actions of one main schedule ("huvudbilaga", schedule type 1): dialog 136 keeps them in a
// grid over a working copy of the schedule list, which only OK copies back into the closing;
// dialog 142 picks standard actions from the schedule template for the schedule's accounts. The
// main window's command "&Åtgärder balans- och resultatkonton, Reko..." (Ctrl+Å) reaches them
// through the row-actions service.

#include "app/ArdenoBaseDialog.h"
#include "company/actions/ActionCells.h"
#include "company/actions/AtgardHanterare.h"
#include "ui/controls/grids/PGrid.h"
#include "ui/controls/grids/PGridData.h"

#include <functional>

class CNodeInfo;

inline constexpr UINT IDD_ATGARDS = 136;
inline constexpr UINT IDD_STANDARD_ATGARDS = 142;

enum : int {
    IDC_ATGARDS_GRID = 1164,
    IDC_ATGARDS_NOTE_LABEL = 1815,
    IDC_ATGARDS_NOTE = 1665,
    IDC_ATGARDS_OK = 1000,
    IDC_ATGARDS_MORE = 1952,
    IDC_ATGARDS_REMOVE = 1667,
    IDC_ATGARDS_PRINT = 1004,
    IDC_ATGARDS_HELP = 57670,
    IDC_STANDARD_ATGARDS_TEXT = 1816,
};


// The posts of one main schedule, one row each, and an empty last row that takes a new action.
class CAtgardsGridData : public CPGridData
{
public:
    // mayChange answers whether an edit may be stored now (none: always).
    CAtgardsGridData(CBilageAtgardHanterare* handler, int kod, std::function<bool()> mayChange = {});

    void Bind(CBilageAtgardHanterare* handler, int kod);

    int GetRowCount() override;
    int GetColCount() override { return ATGCOL_COUNT; }
    CString& GetCellText(CString& text, int row, int col) override;
    bool StoreCellText(int row, int col, const CString& text) override;
    bool ShowColumnHeaders() override { return true; }
    CString& GetColumnHeading(CString& text, int col) override;
    bool IsReadOnly(int row, int col) override;
    int GetCellControl(int row, int col) override;
    // The columns' widths in characters add up to 100: they share the grid's width in that
    // proportion, so that a wider dialog widens every column.
    int GetFitMode() override { return 2; }
    int GetColumnPercent(int col) override { return ColumnChars(col); }
    bool HorizontalScrollBarOff() override { return true; }
    // A check of several lines shows whole: the rows take the height of their texts.
    bool IsCellWrapped(int row, int col) override;
    bool AutoFitRowHeights() override { return true; }
    COLORREF GetEditableCellColor(int row, int col) override;
    // The grid stands on the dialog's own background.
    COLORREF GetGridBackgroundColor() override { return GetOwnerDialogBackground(); }
    COLORREF GetReadOnlyCellColor(int row, int col) override;
    bool PrintPageHeading(int value, int pageInSection) override;

    // The width of a column in characters.
    static int ColumnChars(int col);
    // The post of a row; null for the empty last row.
    CAtgardPost* PostOfRow(int row) const;

private:
    bool IsPrevYearShaded(int row, int col) const;

    CBilageAtgardHanterare* m_handler;
    int m_kod;
    std::function<bool()> m_mayChange;
};

// The template actions that the schedule's accounts reach: "Ingår" ticks them for the list; an
// action already in the list shows ticked and grey and stays so.
class CAllaBilageAtgardsGridData : public CPGridData
{
public:
    CAllaBilageAtgardsGridData(CBilageAtgardHanterare* handler, int kod);

    void Bind(CBilageAtgardHanterare* handler, int kod);

    int GetRowCount() override;
    int GetColCount() override { return 2; }
    CString& GetCellText(CString& text, int row, int col) override;
    bool StoreCellText(int row, int col, const CString& text) override;
    bool ShowColumnHeaders() override { return true; }
    CString& GetColumnHeading(CString& text, int col) override;
    bool IsReadOnly(int row, int col) override;
    int GetCellControl(int row, int col) override;
    bool IsCellWrapped(int row, int col) override { (void)row; return col == 1; }
    bool AutoFitRowHeights() override { return true; }
    int GetFitMode() override { return 2; }
    int GetColumnPercent(int col) override { return col == 0 ? 10 : 90; }
    COLORREF GetEditableCellColor(int row, int col) override;
    COLORREF GetReadOnlyCellColor(int row, int col) override;

private:
    CBilageAtgardHanterare* m_handler;
    int m_kod;
};

// Dialog 142 on a handler (the working copy of dialog 136) for one main schedule.
class CStandardAtgardsDlg : public CArdenoBaseDialog
{
public:
    CStandardAtgardsDlg(CBilageAtgardHanterare* handler, int scheduleType, int nodeId, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    // The ticked template actions join the handler's list.
    void OnOK() override;
    LRESULT OnQueryChange(WPARAM wParam, LPARAM lParam) override;

    CAllaBilageAtgardsGridData& GridData() { return m_gridData; }
    CPGrid& Grid() { return m_grid; }

private:
    CBilageAtgardHanterare* m_handler;
    int m_scheduleType;
    int m_nodeId;
    CAllaBilageAtgardsGridData m_gridData;
    CPGrid m_grid;
};

// Dialog 136 for one main schedule.
class CAtgardsDlg : public CArdenoBaseDialog
{
public:
    CAtgardsDlg(int scheduleType, int nodeId, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The note into the main schedule, the working copy into the closing's list.
    void OnOK() override;
    LRESULT OnQueryChange(WPARAM wParam, LPARAM lParam) override;
    // A schedule without actions first gets the standard actions to choose from.
    INT_PTR DoModal() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Edits are taken while the open closing is writable and not locked.
    bool CanChangeControl() const;
    // "&Fler ...": the standard-action dialog on the working copy.
    void OnMore();
    // "&Ta bort": the action of the current row, after the question.
    void OnRemove();
    // "Skriv ut ...": the schedule's actions in the print preview.
    void OnPrint();

    CBilageAtgardHanterare& WorkingCopy() { return m_copy; }
    CAtgardsGridData& GridData() { return m_gridData; }
    CPGrid& Grid() { return m_grid; }
    int GetNodeId() const { return m_nodeId; }

private:
    // Runs dialog 142; true after OK.
    bool RunStandardActions();
    void RefreshGrid();

    int m_scheduleType;
    int m_nodeId;
    CBilageAtgardHanterare m_copy;
    CAtgardsGridData m_gridData;
    CPGrid m_grid;
};

// The template actions of the main schedule's accounts get its node id as their code.
void AssignActionTemplates(CBilageAtgardHanterare& handler, int scheduleType, int nodeId);

// The print preview of a schedule's actions: the temporary list of kind 2 with copies of the
// schedule's posts and the note. The action-list printout registers it; while none is
// registered, "Skriv ut ..." stays disabled.
using ScheduleActionsPrinter = std::function<void(CWnd* parent, CStandardAtgardHanterare& list, const CString& note)>;
void SetScheduleActionsPrinter(ScheduleActionsPrinter printer);
bool HasScheduleActionsPrinter();

// The main schedule at or above a node of the schedule tree: the nearest node of schedule type
// 1 on the way up; null when there is none.
CNodeInfo* FindMainScheduleNodeAbove(CNodeInfo* node);
// Dialog 136 for the main schedule at or above the node, when a closing is open; true after OK.
bool ShowScheduleActions(CWnd* parent, CNodeInfo* node);

// Registers the dialogs as the row-actions service of the main window (command 33053).
void RegisterScheduleActionDialogs();
