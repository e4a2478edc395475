#pragma once

// CBaseGrid: a grid window whose cells the kit itself holds (stored values), made to behave as
// one control among others in a dialog: moves that run off a row's end wrap to the next row and
// at the grid's ends go to the previous or next dialog control; Escape cancels the dialog, F4
// opens the current cell's editor; double clicks and column-width changes are told to the owner.

#include "platform/gui/GridKit.h"

class CBaseGrid : public CGridKitWnd
{
    DECLARE_DYNAMIC(CBaseGrid)
public:
    explicit CBaseGrid(CWnd* owner);
    ~CBaseGrid() override;

    virtual void SetStandardFont(bool normalWeight);
    virtual bool CanEditCell(ROWCOL row, ROWCOL col) { (void)row, (void)col; return false; }

    BOOL MoveCurrentCell(int direction, UINT count = 1, BOOL process = TRUE) override;
    BOOL ProcessKeys(CWnd* sender, UINT message, UINT key, UINT repeat, UINT flags) override;
    BOOL OnCellDblClkHook(ROWCOL row, ROWCOL col) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    // The rows first..last go before dest (counted before the move).
    BOOL MoveRows(ROWCOL first, ROWCOL last, ROWCOL dest) override;
    BOOL SetColWidthRange(ROWCOL first, ROWCOL last, int width) override;

    bool HasValidCurrentCell();

    LRESULT OnQueryChangeMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnIsLockedMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetTextMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTextMsg(WPARAM wParam, LPARAM lParam);

    CWnd* m_pOwner;
    int m_nControlId = 0;

    DECLARE_MESSAGE_MAP()
};
