#pragma once

// CPGridEdit: the text cell of the program's grids. Every change is asked of the dialog first
// (CPM_QUERYCHANGE through the grid), typed characters obey the cell's input type, changes are
// announced with CPM_CHANGED, and a paste puts a cleaned copy of the clipboard text in.

#include "platform/gui/GridKit.h"

class CPGridBase;

// The edit-key classes: 0 no change, 1 a key-down that changes the text (Delete, Shift+Insert,
// and Up, Down and F4 when the arrows change the value), 2 a typed change (and Ctrl+V, Ctrl+X,
// Ctrl+Z when undo is possible), 3 Ctrl+C.
int ClassifyEditKey(bool canUndo, bool keyDown, UINT key, bool arrowsChangeValue);

// Menu command ids of the edit commands.
inline constexpr UINT kEditCmdClear = 57632;
inline constexpr UINT kEditCmdCopy = 57634;
inline constexpr UINT kEditCmdCut = 57635;
inline constexpr UINT kEditCmdPaste = 57637;
inline constexpr UINT kEditCmdUndo = 57643;

class CPGridEdit : public CGridEditControl
{
public:
    CPGridEdit(CPGridBase* grid, int id);

    void Init(ROWCOL row, ROWCOL col) override;
    void Draw(CGridDrawContext& ctx) override;

    // Sends CPM_QUERYCHANGE to the grid; on a refusal CPM_REFUSED follows and false is answered.
    bool AskChange();
    // Pastes the clipboard text, tabs as four blanks and, in a one-line cell, line breaks as
    // blanks; the clipboard keeps its text.
    void PasteCleaned();
    bool IsSingleLine() const;
    // Enter typed into the cell (allowEnter) needs a multi-line window that takes returns.
    DWORD GetNeededWindowStyle(const CGridCellStyle& style) const override;

    LRESULT OnCellChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnCellKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnCellGetDlgCode(WPARAM wParam, LPARAM lParam);
    LRESULT OnCellSetFocus(WPARAM wParam, LPARAM lParam);
    LRESULT OnCellCommand(WPARAM wParam, LPARAM lParam);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCellMouseWheel(WPARAM wParam, LPARAM lParam);
    LRESULT OnCellLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnCellContextMenu(WPARAM wParam, LPARAM lParam);

    CPGridBase* m_pGridWnd;
    bool arrowsToGrid = true;
    bool recreating = false;
    bool allowEnter = false;

    DECLARE_MESSAGE_MAP()
};
