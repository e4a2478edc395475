#include "statements/ui/PlaceraBasKontoDlg.h"

CPlaceraBasKontoDlg::CPlaceraBasKontoDlg(const CString& baseAccount, CWnd* parent)
    : CPDialog(kPlaceraBasKontoTemplate, parent), m_BaseAccount(baseAccount)
{
    // The first digit decides: "1930" gives true, "3010" false. Empty text also gives false,
    // overriding the member's default.
    m_BalanceSheet = !baseAccount.IsEmpty() && (baseAccount[0] == '1' || baseAccount[0] == '2');
}
CPlaceraBasKontoDlg::~CPlaceraBasKontoDlg() = default;
