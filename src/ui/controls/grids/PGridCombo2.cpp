/*
 * Settles a combo cell's keys and text changes before the kit sees them: a key of class 1 needs
 * the parent's consent, Enter goes to the grid, and other keys go on to OnKitKeyDown.
 */
#include "ui/controls/grids/PGridCombo2.h"

#include "platform/gui/SystemInfo.h"
#include "ui/controls/grids/PGridEdit.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/PCombo.h"

BEGIN_MESSAGE_MAP(CPGridCombo2, CGridComboControl)
    ON_MESSAGE(WM_KEYDOWN, OnComboKey)
END_MESSAGE_MAP()

CPGridCombo2::CPGridCombo2(CGridKitWnd* grid) : CGridComboControl(grid, CBS_DROPDOWN) {}

bool CPGridCombo2::CreateAndRegister(int id, bool listOnly, bool fillFromChoices)
{
    // A combo box's list style is fixed when its window is created, so the choice is made before
    // CreateEditWindow.
    m_comboStyle = listOnly ? CBS_DROPDOWNLIST : CBS_DROPDOWN;
    m_grid->RegisterControl(id, this);
    bool created = CreateEditWindow(m_grid);
    if (created)
    {
        m_fillFromChoices = fillFromChoices;
        m_arrowKeys = false;
    }
    controlId = id;
    return created;
}

LRESULT CPGridCombo2::OnComboKey(WPARAM wParam, LPARAM lParam)
{
    UINT key = static_cast<UINT>(wParam);
    if (ClassifyEditKey(false, true, key, false) == 1)
    {
        CWnd* parent = GetParent();
        WPARAM id = static_cast<WPARAM>(controlId);
        // Zero from CPM_QUERYCHANGE is a refusal: the parent then gets CPM_REFUSED and the key
        // stops here. Without a parent nothing is asked.
        if (parent && !parent->SendMessage(CPM_QUERYCHANGE, id, reinterpret_cast<LPARAM>(m_hWnd)))
        {
            parent->SendMessage(CPM_REFUSED, id, reinterpret_cast<LPARAM>(m_hWnd));
            return 1;
        }
    }
    if (key == VK_RETURN)
    {
        m_grid->CalcRectFromRowCol(m_row, m_col);
        m_grid->ProcessKeys(this, WM_KEYDOWN, VK_RETURN, LOWORD(lParam), HIWORD(lParam));
        return 1;
    }
    return OnKitKeyDown(wParam, lParam);
}

BOOL CPGridCombo2::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == CBN_EDITCHANGE)
    {
        SetModify(true);
        AutoCompleteFromList(this, typedLength);
    }
    return CGridComboControl::OnCommand(wParam, lParam);
}
