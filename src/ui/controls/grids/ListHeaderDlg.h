#pragma once

// CListHeaderDlg: the small modeless popup (dialog 901) in which the user types a text to find
// a row of a list or grid by one of its columns. It drives its searcher through
// CListSearchBase: saves the position when it opens, searches at every change of the text,
// restores the position on Escape. OK, Enter, the system menu's Close and a click elsewhere keep
// the row found. The popup deletes itself after its window is gone.

#include "ui/controls/ListSearchBase.h"
#include "ui/dialogs/PDialog.h"
#include "ui/dialogs/PEdit.h"

inline constexpr UINT kListHeaderDlgTemplate = 901;
inline constexpr int kListHeaderDlgEditId = 9009;

class CListHeaderDlg : public CPDialog
{
public:
    CListHeaderDlg();
    ~CListHeaderDlg() override;

    // Keeps the arguments and the window that has the focus, puts firstChar (when its low byte
    // is not 0) into the search field and creates the popup as a modeless dialog of parent.
    // Answers whether the window was created. anchor is in screen coordinates: the popup goes
    // to its x and 32 pixels above its y, never left of or above 0.
    BOOL Open(CWnd* parent, CListSearchBase* owner, int column, POINT anchor, const CString& heading,
              UINT firstChar);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    LRESULT OnEditChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnActivateMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnSysCommandMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnDestroyDialog(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    CListSearchBase* GetSearcher() const { return owner; }
    CPEdit& GetSearchField() { return searchField; }

    // ---- Fields, in order ---------------------------------------------------------------------
    CListSearchBase* owner = nullptr;
    int column = -1;
    int anchorX = 0;
    int anchorY = 0;
    CString heading;
    CPEdit searchField;
    HWND previousFocus = nullptr;
    bool closing = false;

    DECLARE_MESSAGE_MAP()
};

// Makes the popup the one that list headers open (see SetColumnSearchOpener).
void RegisterColumnSearchPopup();
// The popup open now, for tests; null when none is.
CListHeaderDlg* GetOpenColumnSearchPopup();
