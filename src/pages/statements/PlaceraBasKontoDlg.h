#pragma once

// Dialog 187: a base account that no row of the statement templates holds is given a heading.

#include "ui/dialogs/PDialog.h"
#include "platform/text/String.h"

#include <cstdint>
#include <vector>

inline constexpr UINT kPlaceraBasKontoTemplate = 187;

// Controls of the template.
enum : int {
    IDC_PLACERA_BASE_ACCOUNT = 1820,
    IDC_PLACERA_ROW_LABEL = 2862,
    IDC_PLACERA_ROWS = 8004,
    IDC_PLACERA_OK = 1000,
};

class CPlaceraBasKontoDlg : public CPDialog
{
public:
    explicit CPlaceraBasKontoDlg(const CString& baseAccount, CWnd* parent = nullptr);
    ~CPlaceraBasKontoDlg() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Without a chosen heading a warning, and the dialog stays; with one the base account joins
    // the heading's intervals and the dialog ends with IDOK.
    void OnOK() override;

    CString m_BaseAccount;
    // True: the balance sheet (a base account beginning with 1 or 2).
    bool m_BalanceSheet = true;

private:
    // The row id of each list item.
    std::vector<uint32_t> m_rowIds;
};
