#pragma once

// Dialog 187: a base account that no row of the statement templates holds is given a heading.

#include "ui/dialogs/PDialog.h"
#include "platform/text/String.h"

inline constexpr UINT kPlaceraBasKontoTemplate = 187;

class CPlaceraBasKontoDlg : public CPDialog
{
public:
    explicit CPlaceraBasKontoDlg(const CString& baseAccount, CWnd* parent = nullptr);
    ~CPlaceraBasKontoDlg() override;

    CString m_BaseAccount;
    // True: the balance sheet (a base account beginning with 1 or 2).
    bool m_BalanceSheet = true;
};
