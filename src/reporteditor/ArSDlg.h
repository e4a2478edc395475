#pragma once

// Dialog 808: the template's standard documents as a check list, the documents the report holds
// ticked, with a search over the list. The user ticks further documents and "Skapa" marks them
// for creation in the controller's structure tree; the caller then has them created. For a new
// report (automatic mode) the closing is first asked how the report is made, the template's
// default documents start ticked, and under K2 the dialog creates without showing the list.

#include "app/ArdenoBaseDialog.h"
#include "platform/gui/CheckListBox.h"
#include "ui/dialogs/PEdit.h"

#include <vector>

class CArCtrl;
class CArSTree;

inline constexpr UINT kArSDlgTemplate = 808;

// Controls of the template.
enum : int {
    IDC_ARSDLG_SEARCH = 1050,
    IDC_ARSDLG_SEARCH_NEXT = 9711,
    IDC_ARSDLG_LIST = 9510,
    IDC_ARSDLG_CREATE = 9710,
};

class CArSDlg : public CArdenoBaseDialog
{
public:
    explicit CArSDlg(CArCtrl* ctrl, CWnd* parent = nullptr);

    // Automatic mode is set when the report has no data document yet.
    void SetMode(CArCtrl* ctrl, int automatic);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override;
    // Searching and ticking change nothing of the closing until "Skapa".
    LRESULT OnQueryChange(WPARAM wParam, LPARAM lParam) override;

    // next 0 from the selected entry on, 1 from the entry after it; wraps to the top.
    void Search(int next);
    // The user turned the entry's tick.
    void OnTickChanged(int index);
    // "Skapa": the ticked entries marked in the tree; the dialog ends with IDOK.
    void Create();

    CPEdit m_search;
    CCheckListBox m_list;
    CArCtrl* m_ctrl = nullptr;
    CArSTree* m_tree = nullptr;
    int m_automatic = 0;
    unsigned char m_searchFromStart = 1;

private:
    int LevelAt(int index) const;
    void Close();

    // The ticks as last seen, to tell which entry a check-box click turned.
    std::vector<int> m_ticks;
};
