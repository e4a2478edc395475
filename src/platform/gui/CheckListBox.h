#pragma once

// CCheckListBox: an owner-drawn list box (LBS_OWNERDRAWFIXED) whose rows carry a check box in
// front of their text. A click on the box or the space bar on the focused row turns the check
// and tells the parent (WM_COMMAND with CLBN_CHKCHANGE). A row can be disabled on its own: it
// refuses the check and draws grey. The check states live beside the rows and follow every
// insertion and deletion.

#include "platform/gui/Controls.h"

#include <vector>

// Notification code of a check change.
inline constexpr UINT CLBN_CHKCHANGE = 40;

class CCheckListBox : public CListBox
{
public:
    // 0 unchecked, 1 checked.
    void SetCheck(int index, int check);
    int GetCheck(int index) const;
    void Enable(int index, BOOL enabled = TRUE);
    BOOL IsEnabled(int index) const;

    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT* item) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnLButtonDown(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT character, UINT repeat, UINT flags);

    // The width of the check-box column in pixels.
    static constexpr int kBoxColumn = 16;

private:
    struct State
    {
        int check = 0;
        bool enabled = true;
    };
    // A user's turn of the check of a row; false when the row refuses it.
    bool ToggleByUser(int index);
    bool In(int index) const { return index >= 0 && index < static_cast<int>(m_states.size()); }

    std::vector<State> m_states;

    DECLARE_MESSAGE_MAP()
};
