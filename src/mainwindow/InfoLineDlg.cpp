#include "mainwindow/InfoLineDlg.h"

CInfoLineDlg::CInfoLineDlg() : CBaseDialog2(IDD_INFOLINE_PAGE) {}

void CInfoLineDlg::SetParameters(const CString& product, const CString& companyId, const CString& email,
                                 const CString& version, bool startedByLauncher, bool second, CAppSupport* settings)
{
    m_strProduct = product;
    m_strCompanyId = companyId;
    m_strEmail = email;
    m_strVersion = version;
    m_bStartedByLauncher = startedByLauncher;
    m_bSecond = second;
    m_pSettings = settings;
}
