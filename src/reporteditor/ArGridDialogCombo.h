#pragma once

// CGridDialogComboAr: the combo field with a drop-down list as a cell control of a CArGrid.
// What the list holds, its column captions and its layout are asked of the grid's dialog (a
// CPDialog2) under the grid's control id; the field sits over the current cell only, typing
// into it puts the cell into editing, and the chosen or typed text becomes the cell's value
// when the cell is stored.

#include "platform/gui/GridKit.h"
#include "ui/controls/PDialogCombo.h"

class CArGrid;
class CPDialog2;

class CGridDialogComboAr : public CPDialogCombo, public CGridCellControl
{
public:
    CGridDialogComboAr(CArGrid* grid, UINT controlId);
    ~CGridDialogComboAr() override;

    // ---- The field's queries, asked of the grid's dialog -------------------------------------
    void FillDropDownList(UINT ctrlId, CPComboDialogList* list, const CString& text, bool wholeText) override;
    CString GetListHeaderText() override;
    const CPColumnDef* GetListColumns() override;
    void SetModified(bool modified) override;
    int GetModified() override { return m_modified ? 1 : 0; }
    bool IsGridCell() override { return true; }
    void OnDropDownClosed(int how) override;
    CFont* GetParentFont() override;
    bool HandleNavigationKey(UINT key, UINT repeat, UINT flags) override;

    // ---- The kit's cell control ----------------------------------------------------------------
    CWnd* GetEditWindow() override { return this; }
    bool CreateEditWindow(CWnd* parent) override;
    void Init(ROWCOL row, ROWCOL col) override;
    CString GetEditText() const override;
    void SetEditText(const CString& text) override;
    bool GetModify() const override { return m_modified; }
    void SetModify(bool on) override { SetModified(on); }
    bool LButtonDown(ROWCOL row, ROWCOL col, CPoint point) override;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnKillFocus(CWnd* next);
    LRESULT OnSizeMsg(WPARAM wParam, LPARAM lParam);

    CArGrid* m_pArGrid;

    DECLARE_MESSAGE_MAP()

private:
    CPDialog2* GridDialog() const;
    int GridId() const;
    // The edit inside the field: one pixel in from each edge, the button's room left free.
    void PlaceEdit();
};
