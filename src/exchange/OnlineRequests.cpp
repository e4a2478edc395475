/*
 * Calls the online service for single-use links, for the guid of a company found by organisation
 * number and for the service's version text. Requests that need a login go through CallWithLogin,
 * which repeats the call with each password the user types until it succeeds, fails for another
 * reason or the user gives up. The login and company dialogs are reached through the replaceable
 * functions in OnlineDialogs. The fetching functions return an empty string on failure; a failed
 * call is traced, but a cancelled login is not.
 */
#include "exchange/OnlineRequests.h"

#include "app/WebServiceAddresses.h"
#include "platform/os/TraceLog.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "system/Shell.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/PArea.h"
#include "ui/controls/PComboDialog.h"
#include "values/StrUtil.h"

#include <cstdlib>

namespace {

constexpr int kLoginIntro = 1497;
constexpr int kLoginUser = 1498;
constexpr int kLoginPassword = 1499;
constexpr int kLoginOk = 1000;
constexpr int kForgotPassword = 1500;
constexpr int kLoginArea = 1501;
constexpr int kStorePassword = 1502;
constexpr WORD kPasswordEditFlags = 1025;
constexpr int kPasswordLength = 50;

constexpr int kSelectText = 1450;
constexpr int kSelectCombo = 1488;
constexpr int kSelectOk = 1000;
constexpr unsigned kNoCompanyChosen = 1847;
constexpr unsigned kCompanyHeader = 1848;
constexpr unsigned kConfirmCompany = 1850;
constexpr unsigned kYesNo = 1629;

// The codes after which CallWithLogin asks for a password again; any other code ends its loop.
bool IsLoginError(int code)
{
    return code == 950 || code == 997 || code == 999;
}

// The outputs are written only when the dialog ended with its own OK id; after a cancel they keep
// the caller's values.
bool RunLoginDialog(const CString& user, CString& password, bool& store)
{
    CTovraQelmLoginDlg dialog(AfxGetMainWnd());
    dialog.m_strUser = user;
    if (dialog.DoModal() != kLoginOk)
        return false;
    password = dialog.m_strPassword;
    store = dialog.m_bStorePassword;
    return true;
}

bool RunSelectCompanyDialog(const std::vector<CString>& rows, const CString& user, CString& value)
{
    VelmorSelectCompanyDlg dialog(rows, AfxGetMainWnd());
    dialog.m_strUser = user;
    if (dialog.DoModal() != kSelectOk)
        return false;
    value = dialog.GetChosenValue();
    return true;
}

COnlineDialogs MakeDefaultDialogs()
{
    return COnlineDialogs{RunLoginDialog, RunSelectCompanyDialog};
}

// The pattern must take the number first and the text second, as %d and %s, because the arguments
// are passed in that order.
void TraceFailure(const char* pattern, int code)
{
    CString line;
    line.Format(pattern, code, VLQWebServiceBase::GetErrorText(code, kVelmorSwedish).GetString());
    TraceLog(line);
}

// A decimal index and nothing else; -1 otherwise.
int ParseIndex(const CString& text)
{
    // Nine digits are the limit because 999999999 still fits an int, while ten digits may not.
    // Signs and blanks are refused below, so "-1" and " 3" both give -1, and "007" gives 7.
    if (text.IsEmpty() || text.GetLength() > 9)
        return -1;
    int value = 0;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const char c = text[i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Each tab or line break becomes one blank, so the length is kept and "\r\n" gives two blanks.
// Null gives an empty string.
CString OneLine(const char* text)
{
    CString line(text ? text : "");
    for (int i = 0; i < line.GetLength(); ++i)
        if (line[i] == '\t' || line[i] == '\r' || line[i] == '\n')
            line.SetAt(i, ' ');
    return line;
}

} // namespace

// Hands out a reference to the one shared set: a function assigned to it serves all later calls
// until ResetOnlineDialogs.
COnlineDialogs& OnlineDialogs()
{
    static COnlineDialogs dialogs = MakeDefaultDialogs();
    return dialogs;
}

void ResetOnlineDialogs()
{
    OnlineDialogs() = MakeDefaultDialogs();
}

CString LoginWarningText()
{
    const CString site = GetWebSiteName();
    return "Felaktig e-postadress, lösenord eller så är användaren inaktiverad på " + site +
           ". Kontrollera uppgifterna och försök igen.\r\n\r\nObservera att det är ditt lösenord till " + site +
           " som ska anges.";
}

// Returns true with error 0 on success. On false, error holds the service's code, 999 when no user
// was given, or -1 when the login dialog was given up; callers use -1 to leave out the trace. The
// request's other fields must be set before the call, as the same object is sent again on each
// round.
bool CallWithLogin(const CString& user, VLQWebServiceUserinfo& request, bool interactive, int& error)
{
    error = 0;
    if (user.IsEmpty())
    {
        error = 999;
        return false;
    }
    request.SetUsername(user);
    int loginErrors = 0;
    for (;;)
    {
        error = request.Call();
        if (!IsLoginError(error))
            return error == 0;
        if (!interactive)
            return false;
        // The first refusal opens the login dialog without a warning, since the user has typed
        // nothing yet in this call. The warning comes from the second refusal on, when a typed
        // password has failed.
        if (++loginErrors >= 2)
            WarningBox(LoginWarningText());
        CString password;
        bool store = false;
        if (!AskLoginPassword(user, password, store))
        {
            error = -1;
            return false;
        }
        request.SetPassword(password, store);
    }
}

// Giving up the dialog does more than return false: the password stored for the user is removed as
// well. The same happens when no login function is set.
bool AskLoginPassword(const CString& user, CString& password, bool& store)
{
    store = false;
    if (OnlineDialogs().login && OnlineDialogs().login(user, password, store))
        return true;
    ForgetStoredPassword(user);
    return false;
}

void ForgetStoredPassword(const CString& user)
{
    // Any login-needing request serves for the user's password; this one is never sent.
    VLQ_LoginToken::CGetSingleUseLink info;
    info.SetUsername(user);
    info.RemovePassword();
}

// throwOnLoginFailure has two effects: it is passed on to the request, and it decides whether the
// user may be asked for a password. With false, a refused login ends after one call and is traced.
CString GetSingleUseLink(const CString& companyGuid, const CString& user, const CString& finalUrl,
                         bool throwOnLoginFailure)
{
    VLQ_LoginToken::CGetSingleUseLink request;
    request.SetCustomerId(companyGuid);
    request.SetFinalURL(finalUrl);
    request.SetThrowOnLoginFailure(throwOnLoginFailure);
    int error = 0;
    if (CallWithLogin(user, request, throwOnLoginFailure, error))
    {
        const char* link = request.GetSingleUseLinkResult();
        return link ? CString(link) : CString();
    }
    if (error != -1)
        TraceFailure("GetSingleUseLink failed with VELMOR error code %d: %s", error);
    return CString();
}

// Returns the customer's guid, not an organisation number. A single hit is taken without asking,
// several are offered for choice. Failure, no hit and a cancelled choice all give an empty string.
CString GetRelatedCustomersOrgNo(const CString& orgNo, const CString& user)
{
    VLQ_Portal::CGetRelatedCustomersOrgNo request;
    request.SetOrgNo(orgNo);
    int error = 0;
    if (!CallWithLogin(user, request, true, error))
    {
        if (error != -1)
            TraceFailure("GetRelatedCustomersOrgNo failed with VELMOR error code %d: %s", error);
        return CString();
    }
    const int count = request.GetNumberOfCustomerResponseItems();
    if (count <= 0)
        return CString();
    if (count == 1)
    {
        const char* guid = request.GetCustomerResponseItem_CustomerGuid(0);
        return guid ? CString(guid) : CString();
    }
    std::vector<CString> rows;
    rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        const char* number = request.GetCustomerResponseItem_CustomerOrgNo(i);
        const char* name = request.GetCustomerResponseItem_CustomerName(i);
        // The row's two fields are parted by its one tab: a tab or line break inside the
        // portal's texts becomes a blank.
        CString row;
        row.Format("%s\t%s", OneLine(number).GetString(), OneLine(name).GetString());
        rows.push_back(row);
    }
    CString value;
    if (!OnlineDialogs().selectCompany || !OnlineDialogs().selectCompany(rows, user, value))
        return CString();
    // The choice is read as a row number: "1" means the response's second item, because the rows
    // were built in the response's order. Text that is no number, or a number outside 0 to count -
    // 1, gives no company.
    const int index = ParseIndex(value);
    if (index < 0 || index >= count)
        return CString();
    const char* guid = request.GetCustomerResponseItem_CustomerGuid(index);
    return guid ? CString(guid) : CString();
}

namespace VelmorHelper {

// Calls the service directly, without user or password, so no dialog can appear.
CString GetTovraOnlineVersionString()
{
    VLQ_SystemInformation::CGetTovraOnlineVersionString request;
    const int code = request.Call();
    if (code != 0)
    {
        CString line;
        line.Format("VelmorHelper::GetTovraOnlineVersionString returned: %d", code);
        TraceLog(line);
        return CString();
    }
    const char* version = request.GetTovraOnlineVersionStringResult();
    return version ? CString(version) : CString();
}

} // namespace VelmorHelper

// ---- The login dialog -----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTovraQelmLoginDlg, CPDialog2)
    ON_MESSAGE(CPM_LINKCLICKED, OnLinkClicked)
END_MESSAGE_MAP()

CTovraQelmLoginDlg::CTovraQelmLoginDlg(CWnd* parent) : CPDialog2(IDD_ONLINE_LOGIN, parent)
{
    m_siteBaseUrl = GetSiteBaseUrl();
}

BOOL CTovraQelmLoginDlg::OnInitDialog()
{
    CPDialog2::OnInitDialog();
    SetWindowText("Inloggning till " + GetWebSiteName());
    m_password.Attach(this, kLoginPassword, kPasswordEditFlags);
    m_password.SetWindowText("");
    m_password.ShowWindow(SW_SHOW);
    m_password.LimitText(kPasswordLength);
    // OK stays off until OnCommand sees a change that leaves text in the password field.
    EnableControl(kLoginOk, false);
    SetDlgItemText(kLoginUser, m_strUser);

    // Without the support object the login area starts closed and the store box unticked.
    CAppSupport* support = GetAppSupport();
    const bool open = support && support->ShowLoginArea();
    LayoutControls();
    if (CWnd* area = GetDlgItem(kLoginArea))
        CPArea::SetExpanded(area, open ? 1 : 0);

    m_store.Attach(this, kStorePassword);
    m_store.SetCheck(support && support->GetLoginCheckDefault() ? 1 : 0);
    return TRUE;
}

BOOL CTovraQelmLoginDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == kLoginPassword && code == EN_CHANGE)
    {
        CString text;
        m_password.GetWindowText(text);
        EnableControl(kLoginOk, !text.IsEmpty());
    }
    // The button's id is 1000 and not IDOK, so its click must be led to OnOK here.
    if (id == kLoginOk && code == BN_CLICKED)
    {
        OnOK();
        return TRUE;
    }
    return CPDialog2::OnCommand(wParam, lParam);
}

void CTovraQelmLoginDlg::OnOK()
{
    m_password.GetWindowText(m_strPassword);
    // An empty password keeps the dialog open, whichever way OnOK was reached.
    if (m_strPassword.IsEmpty())
        return;
    m_bStorePassword = m_store.GetCheckState() == 1;
    // RunLoginDialog compares the result with this id. Ending through the base class, with IDOK,
    // would look like a cancel and lose the password.
    EndDialog(kLoginOk);
}

LRESULT CTovraQelmLoginDlg::OnLinkClicked(WPARAM wParam, LPARAM)
{
    // The built-in address leads nowhere: nothing is opened for it.
    if (static_cast<int>(LOWORD(wParam)) != kForgotPassword)
        return 0;
    if (!IsSiteBaseUrlConfigured() || m_siteBaseUrl.IsEmpty())
    {
        TraceLog("Glömt lösenord: ingen webbplats är inställd.");
        return 0;
    }
    // The path is added without a separator, so the base address must end with a slash.
    ShellOpen(m_siteBaseUrl + "User/RecoverPassword");
    return 0;
}

// ---- The company choice -----------------------------------------------------------------------

VelmorSelectCompanyDlg::VelmorSelectCompanyDlg(const std::vector<CString>& rows, CWnd* parent)
    : CPDialog2(IDD_ONLINE_SELECT_COMPANY, parent), m_rows(rows)
{
}

BOOL VelmorSelectCompanyDlg::OnInitDialog()
{
    CPDialog2::OnInitDialog();
    m_company.Attach(this, kSelectCombo, nullptr);
    m_company.SetText(LoadResString(kNoCompanyChosen));
    // The label's own text in the dialog template is the format pattern, so it must have one %s,
    // for the user name.
    CString pattern;
    GetDlgItemText(kSelectText, pattern);
    CString text;
    text.Format(pattern.GetString(), m_strUser.GetString());
    SetDlgItemText(kSelectText, text);
    EnableControl(kSelectOk, false);
    return TRUE;
}

// Called both while the window exists and after DoModal has returned. In the second case the
// control is gone and the answer is the text kept by the last call, which OnOK makes before
// closing.
CString VelmorSelectCompanyDlg::GetChosenValue()
{
    if (m_company.m_hWnd)
        m_chosen = m_company.GetSelectedText();
    return m_chosen;
}

void VelmorSelectCompanyDlg::UpdateOk()
{
    EnableControl(kSelectOk, !GetChosenValue().IsEmpty());
}

BOOL VelmorSelectCompanyDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == kSelectOk && code == BN_CLICKED)
    {
        OnOK();
        return TRUE;
    }
    // The base class goes first so that the combo has handled the message before UpdateOk reads
    // its selection; OnControlChanged keeps the same order.
    const BOOL handled = CPDialog2::OnCommand(wParam, lParam);
    if (id == kSelectCombo)
        UpdateOk();
    return handled;
}

LRESULT VelmorSelectCompanyDlg::OnControlChanged(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CPDialog2::OnControlChanged(wParam, lParam);
    UpdateOk();
    return result;
}

void VelmorSelectCompanyDlg::OnOK()
{
    if (GetChosenValue().IsEmpty())
        return;
    CString question = LoadResString(kConfirmCompany);
    CString text;
    text.Format(question.GetString(), GetWebSiteName().GetString());
    // Only answer 1 closes the dialog. After any other answer it stays open, so the user can
    // choose another company.
    if (PMessageBoxQuestion(text, LoadResString(kYesNo), 2, 2, this) == 1)
        EndDialog(kSelectOk);
}

// Fills the list with all rows, or only those matching the typed text, and preselects the first
// row that fits the text. Other controls and lists of another type are left untouched.
void VelmorSelectCompanyDlg::FillComboList(int ctrlId, CListBox* list, const CString& text, bool wholeText)
{
    auto* rows = dynamic_cast<CPComboDialogList*>(list);
    if (!rows || ctrlId != kSelectCombo)
        return;
    rows->ClearItems();
    // The empty text stands for no typed text.
    const bool all = wholeText || text.IsEmpty() || text == LoadResString(kNoCompanyChosen);
    int selected = -1;
    int added = 0;
    for (size_t i = 0; i < m_rows.size(); ++i)
    {
        const CString row = GetField(m_rows[i], 0, '\t') + "\t" + GetField(m_rows[i], 1, '\t');
        if (!all && !RowMatchesPattern(row, text))
            continue;
        // The id is the row's place in m_rows, not in the list. If only the third row matches, it
        // stands at list position 0 but has id 2, so a filtered list still points to the right
        // company.
        rows->AddItemWithId(row, static_cast<int>(i));
        const int index = added++;
        // The second comparison finds a row by its display form, "number - name", which holds no
        // tab. It must join the fields as FormatComboRow does, or a company already chosen would
        // not be preselected when the list opens.
        if (selected < 0 && !text.IsEmpty() &&
            (RowMatchesPattern(row, text) || CompareNoCaseSv(ReplaceText(row, "\t", " - ", true), text) == 0))
            selected = index;
    }
    if (selected >= 0)
        rows->SetCurSel(selected);
}

CString VelmorSelectCompanyDlg::GetComboHeaderText(int ctrlId)
{
    return ctrlId == kSelectCombo ? LoadResString(kCompanyHeader) : CString();
}

const void* VelmorSelectCompanyDlg::GetComboColumns(int)
{
    // The table is static because its address is returned and must outlive the call. Its two
    // columns take the organisation number and the name; the entry with -1 ends it.
    static const CPColumnDef columns[] = {
        {0, 30, 1, 1, 0, nullptr, nullptr, 0},
        {0, 100, 1, 1, 0, nullptr, nullptr, 0},
        {-1, 0, 0, 0, 0, nullptr, nullptr, 0},
    };
    return columns;
}

CString VelmorSelectCompanyDlg::FormatComboRow(int, const CString& row)
{
    return GetField(row, 0, '\t') + " - " + GetField(row, 1, '\t');
}
