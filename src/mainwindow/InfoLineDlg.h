#pragma once

// "Min sida": the page that will show the user's information page of the online service. The
// browser that shows it comes with the online services; until then the page is the least one:
// its hidden title and the parameters it is given, kept for the browser.

#include "app/BaseDialog2.h"

class CAppSupport;

inline constexpr UINT IDD_INFOLINE_PAGE = 1405;

// The company's identifier on the user's page of the online service, looked up by
// organisation number and e-mail; registered by the online services (empty answer: unknown).
class CMyPageLookup
{
public:
    virtual ~CMyPageLookup() = default;
    virtual CString GetRelatedCustomerId(const CString& orgNumber, const CString& email) = 0;
    // A link that logs the user in once and leads to the final address (page path and query);
    // empty when none could be had. With throwOnLoginFailure the user may be asked for the
    // password.
    virtual CString GetSingleUseLink(const CString& companyGuid, const CString& email, const CString& finalUrl,
                                     bool throwOnLoginFailure) = 0;
};

class CInfoLineDlg : public CBaseDialog2
{
public:
    CInfoLineDlg();

    // What the page needs: the product code, the company identifier, the e-mail, the program
    // version, whether the launcher started the program, a second flag and the settings.
    void SetParameters(const CString& product, const CString& companyId, const CString& email,
                       const CString& version, bool startedByLauncher, bool second, CAppSupport* settings);

    CString m_strProduct;
    CString m_strCompanyId;
    CString m_strEmail;
    CString m_strVersion;
    bool m_bStartedByLauncher = false;
    bool m_bSecond = false;
    CAppSupport* m_pSettings = nullptr;
};
