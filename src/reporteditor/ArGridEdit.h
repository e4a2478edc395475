#pragma once

// The cell edit of the editor's small grids (CArGrid): the kit's edit, which asks the grid's
// owner before every change of the text (CPM_QUERYCHANGE through the grid) and draws the corner
// marks its grid answers for a cell. A refused key or command is told to the owner with
// CPM_REFUSED; refused typing is dropped without a word, so a locked grid stays quiet while the
// user types.

#include "platform/gui/GridKit.h"

class CArGrid;

class CPArGridGXEditControl : public CGridEditControl
{
public:
    explicit CPArGridGXEditControl(CArGrid* grid);

    void Draw(CGridDrawContext& ctx) override;

    // The owner's consent to a change (CPM_QUERYCHANGE through the grid).
    bool AskCanEdit();
    // CPM_REFUSED to the owner through the grid.
    void TellRefused();
    // Adds the edit commands to the shared right-button menu.
    void AddEditCommands();
    // Runs one of the edit commands (cut, copy, paste, clear, undo); false for another id.
    bool RunEditCommand(UINT id);

    LRESULT OnCellKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnCellChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnCellRButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnCellContextMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnBuildMenu(WPARAM wParam, LPARAM lParam);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CArGrid* m_pArGrid;

    DECLARE_MESSAGE_MAP()

private:
    void ShowMenuAt(int x, int y);
};
