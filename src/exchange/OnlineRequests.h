#pragma once

// The program's requests to the online services and the two dialogs they show: the login
// dialog when the service refuses the login, and the company choice when the portal knows
// several companies for one organisation number. The requests run on the window thread, except
// the version request, which the connection check runs on its worker thread.

#include "integration/velmor/Velmor.h"
#include "ui/dialogs/PDialog2.h"
#include "ui/dialogs/PButtons.h"
#include "ui/dialogs/PEdit.h"
#include "ui/controls/PDialogCombo.h"

#include <functional>
#include <vector>

inline constexpr UINT IDD_ONLINE_LOGIN = 1410;
inline constexpr UINT IDD_ONLINE_SELECT_COMPANY = 1411;

// Sends a login-needing request for the user: 999 and no call without a user; a refused login
// (950, 997, 999) asks for the password while interactive, with the warning from the second
// refusal on; -1 when the user cancels. True when the call succeeded.
bool CallWithLogin(const CString& user, VLQWebServiceUserinfo& request, bool interactive, int& error);
bool AskLoginPassword(const CString& user, CString& password, bool& store);
void ForgetStoredPassword(const CString& user);
CString GetSingleUseLink(const CString& companyGuid, const CString& user, const CString& finalUrl,
                         bool throwOnLoginFailure);
CString GetRelatedCustomersOrgNo(const CString& orgNo, const CString& user);

namespace VelmorHelper {
// The service's version without a login, or empty; shows nothing, so any thread may ask.
CString GetTovraOnlineVersionString();
} // namespace VelmorHelper

// The two dialogs as the requests run them; the tests script them.
struct COnlineDialogs
{
    // The login dialog: true with the typed password and the store choice on OK.
    std::function<bool(const CString& user, CString& password, bool& store)> login;
    // The company choice over the rows ("orgnr\tname"): the chosen value text on the confirmed
    // OK, false on cancel.
    std::function<bool(const std::vector<CString>& rows, const CString& user, CString& value)> selectCompany;
};
COnlineDialogs& OnlineDialogs();
void ResetOnlineDialogs();

// The login warning of the second and later refusals.
CString LoginWarningText();

class CTovraQelmLoginDlg : public CPDialog2
{
public:
    explicit CTovraQelmLoginDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    LRESULT OnLinkClicked(WPARAM wParam, LPARAM lParam);

    CString m_strUser;
    CString m_strPassword;
    bool m_bStorePassword = false;

private:
    CPEdit m_password;
    CPCheckButton m_store;
    CString m_siteBaseUrl;

    DECLARE_MESSAGE_MAP()
};

class VelmorSelectCompanyDlg : public CPDialog2
{
public:
    VelmorSelectCompanyDlg(const std::vector<CString>& rows, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    LRESULT OnControlChanged(WPARAM wParam, LPARAM lParam) override;

    void FillComboList(int ctrlId, CListBox* list, const CString& text, bool wholeText) override;
    CString GetComboHeaderText(int ctrlId) override;
    const void* GetComboColumns(int ctrlId) override;
    CString FormatComboRow(int ctrlId, const CString& row) override;

    // The chosen value text (the row's position), empty while none is chosen.
    CString GetChosenValue();

    CString m_strUser;

private:
    void UpdateOk();

    std::vector<CString> m_rows;
    CPDialogCombo m_company;
    CString m_chosen;
};
