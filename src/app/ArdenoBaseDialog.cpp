#include "app/ArdenoBaseDialog.h"

#include "data/BokfData.h"

IMPLEMENT_DYNAMIC(CArdenoBaseDialog, CBaseDialog2)

LRESULT CArdenoBaseDialog::ConfirmStartModify()
{
    return GetBokfData().ConfirmStartModify(m_bAnnualReport) ? 1 : 0;
}

LRESULT CArdenoBaseDialog::OnQueryChange(WPARAM, LPARAM)
{
    return ConfirmStartModify();
}
