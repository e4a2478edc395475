#pragma once

// CPGridCombo: the combo-box cell (609 editable, filled from the cell's choice list; 610 a
// drop-down list). Changes are asked of the dialog first; item operations keep ids or owned key
// strings as item data.

#include "platform/gui/GridKit.h"

class CPGridBase;

class CPGridCombo : public CGridComboControl
{
public:
    CPGridCombo(CPGridBase* grid, DWORD comboStyle);
    ~CPGridCombo() override;

    void Init(ROWCOL row, ROWCOL col) override;
    CSize CalcSize(ROWCOL row, ROWCOL col, const CGridCellStyle& style) override;

    int InsertItemWithId(int index, const char* text, int id);
    int InsertItemWithKey(int index, const char* text, const char* key);
    int AddItemWithId(const char* text, int id);
    int AddItemWithKey(const char* text, const char* key);
    void FreeItemKey(int index);
    CString GetItemKey(int index) const;
    int GetSelectedId() const;
    CString GetSelectedKey() const;
    bool SelectById(int id);
    bool SelectByKey(const char* key);
    void SetVisibleRows(int rows);
    void ClearItems();
    void SelectText(const CString& text);
    void AddTabSeparatedItems(const CString& text);
    void AddTabSeparatedItemsFromResource(UINT id);
    void AddKeyedItems(const CString& text);
    void AddKeyedItemsFromResource(UINT id);

    LRESULT OnComboChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnComboKey(WPARAM wParam, LPARAM lParam);
    LRESULT OnComboReflected(WPARAM wParam, LPARAM lParam);
    LRESULT OnComboDestroy(WPARAM wParam, LPARAM lParam);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool AskChange();

    CPGridBase* m_pGridWnd;
    int heightPercent = 100;
    int typedLength = 0;
    int visibleRows = 8;
    bool ownsKeys = false;

    DECLARE_MESSAGE_MAP()
};

// Registers a combo under an id with the grid (an older control of the id is deleted).
CPGridCombo* RegisterGridCombo(CPGridBase* grid, int id, bool listOnly, bool fillFromChoices);
