#pragma once

// CGridDialogCombo: the combo field with a drop-down dialog as a grid cell control. The grid
// registers three of them (612 a list, 634 a calendar, 877 a list with the grid data's own data
// object); the field sits over the current cell while it is edited, its drop-down opens under the
// cell, and what the list holds is asked of the grid data for the cell and then of the grid's
// dialog.

#include "platform/gui/GridKit.h"
#include "ui/controls/PComboDialog.h"

class CPGrid;
class CPGridData;

class CGridDialogCombo : public CPDialogCombo, public CGridCellControl
{
public:
    CGridDialogCombo(CPGrid* grid, UINT controlId, CObject* data);
    ~CGridDialogCombo() override;

    virtual void AttachToGrid(CPGrid* grid, UINT controlId, CObject* data);

    // ---- The field's operations for a cell ------------------------------------------------------
    int GetFieldColumn(UINT ctrlId) override;
    CString FormatRowText(UINT ctrlId, const CString& row) override;
    void FillDropDownList(UINT ctrlId, CPComboDialogList* list, const CString& text, bool wholeText) override;
    CString GetListHeaderText() override;
    const CPColumnDef* GetListColumns() override;
    bool KeepsArrowKeys() override { return false; }
    void SetModified(bool modified) override;
    int GetModified() override { return modified; }
    bool IsGridCell() override { return true; }
    void OnDropDownClosed(int how) override;
    CFont* GetParentFont() override;
    bool HandleNavigationKey(UINT key, UINT repeat, UINT flags) override;
    void OnNewButton() override;
    bool ShowsNewButton() override;
    CString GetNewButtonText() override;
    bool HasAutoDropSetting() override;
    CString GetButtonImages(UINT ctrlId) override;
    void AdjustDropDownRect(RECT& rect) override;
    bool GetInitialSort(int& column, int& descending) override;
    void OnListSorted(int column, bool descending) override;

    // ---- The kit's cell control -------------------------------------------------------------------
    CWnd* GetEditWindow() override { return this; }
    bool CreateEditWindow(CWnd* parent) override;
    void Init(ROWCOL row, ROWCOL col) override;
    CString GetEditText() const override;
    void SetEditText(const CString& text) override;
    bool GetModify() const override { return modified != 0; }
    void SetModify(bool on) override { SetModified(on); }
    bool Store() override;
    bool LButtonDown(ROWCOL row, ROWCOL col, CPoint point) override;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnKillFocus(CWnd* next);
    LRESULT OnSizeMsg(WPARAM wParam, LPARAM lParam);

    // ---- Fields, in order -----------------------------------------------------------------------
    UINT controlId = 0;
    int modified = 0;
    CPGrid* grid = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    // The grid's current cell as data row and column; false without one.
    bool CurrentDataCell(int& row, int& col) const;
    CPGridData* Data() const;
    CPDialog2* GridDialog() const;
    int GridId() const;
    bool CellIsReadOnly();
    // The edit inside the field over the cell.
    void PlaceEdit();
};

// Registers the three combo-field cell controls with the grid (each replaces an older control of
// its id): 612 a list, 634 the grid data's date cells, 877 the grid data's own list data.
void RegisterGridDialogCombos(CPGrid& grid, CPGridData& data);
