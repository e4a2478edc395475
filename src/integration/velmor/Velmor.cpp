#include "integration/velmor/Velmor.h"

#include "app/Help.h"
#include "platform/os/SecretStore.h"

#include <atomic>
#include <map>
#include <mutex>

namespace {

CVelmorNotInstalledBackend g_notInstalled;
std::atomic<IVelmorBackend*> g_backend{nullptr};

std::mutex& StateMutex()
{
    static std::mutex mutex;
    return mutex;
}

CString& LoggPath()
{
    static CString path;
    return path;
}

CString& IniPath()
{
    static CString path;
    return path;
}

// This run's passwords by user: a password typed once is not asked again while the program runs.
std::map<std::string, CString>& RunPasswords()
{
    static std::map<std::string, CString> passwords;
    return passwords;
}

} // namespace

int CVelmorNotInstalledBackend::GetSingleUseLink(const VelmorLogin&, const CString&, const CString&, bool, CString&)
{
    return kVelmorNoConnection;
}

int CVelmorNotInstalledBackend::GetRelatedCustomersOrgNo(const VelmorLogin&, const CString&, std::vector<VelmorCustomer>&)
{
    return kVelmorNoConnection;
}

int CVelmorNotInstalledBackend::GetTovraOnlineVersionString(CString&)
{
    return kVelmorNoConnection;
}

void SetVelmorBackend(IVelmorBackend* backend)
{
    g_backend.store(backend);
}

IVelmorBackend& GetVelmorBackend()
{
    IVelmorBackend* backend = g_backend.load();
    return backend ? *backend : g_notInstalled;
}

void VLQMiscFunc::SetLoggPath(const char* folder)
{
    std::lock_guard<std::mutex> lock(StateMutex());
    LoggPath() = folder ? folder : "";
}

void VLQMiscFunc::SetIniPath(const char* folder)
{
    std::lock_guard<std::mutex> lock(StateMutex());
    IniPath() = folder ? folder : "";
}

CString VLQMiscFunc::GetLoggPath()
{
    std::lock_guard<std::mutex> lock(StateMutex());
    return LoggPath();
}

CString VLQMiscFunc::GetIniPath()
{
    std::lock_guard<std::mutex> lock(StateMutex());
    return IniPath();
}

CString VLQMiscFunc::UrlEncode(const char* text)
{
    return ::UrlEncode(CString(text ? text : ""));
}

CString VLQWebServiceBase::GetErrorText(int code, uint16_t language)
{
    (void)language; // the program asks in Swedish only
    switch (code)
    {
    case 0:
        return "Inget fel.";
    case 950:
        return "Lösenordet saknas eller är fel.";
    case 997:
        return "Användaren finns inte.";
    case 999:
        return "Användaren är inaktiverad.";
    case kVelmorNoConnection:
        return "Det går inte att ansluta till Tovras internettjänster.";
    default:
    {
        CString text;
        text.Format("Okänt fel (%d).", code);
        return text;
    }
    }
}

bool VLQWebServiceUserinfo::SetUsername(const char* user)
{
    m_user = user ? user : "";
    return true;
}

bool VLQWebServiceUserinfo::SetPassword(const char* password, bool store)
{
    CString typed(password ? password : "");
    {
        std::lock_guard<std::mutex> lock(StateMutex());
        RunPasswords()[std::string(m_user.GetString())] = typed;
    }
    if (store && !m_user.IsEmpty())
        return GetSecretStore().Store(kVelmorSecretSchema, m_user, typed);
    return true;
}

bool VLQWebServiceUserinfo::RemovePassword()
{
    {
        std::lock_guard<std::mutex> lock(StateMutex());
        RunPasswords().erase(std::string(m_user.GetString()));
    }
    if (!m_user.IsEmpty())
        GetSecretStore().Clear(kVelmorSecretSchema, m_user);
    return true;
}

VelmorLogin VLQWebServiceUserinfo::MakeLogin() const
{
    VelmorLogin login;
    login.user = m_user;
    if (!GetVelmorBackend().NeedsPassword() || m_user.IsEmpty())
        return login;
    {
        std::lock_guard<std::mutex> lock(StateMutex());
        auto it = RunPasswords().find(std::string(m_user.GetString()));
        if (it != RunPasswords().end())
        {
            login.hasPassword = true;
            login.password = it->second;
            return login;
        }
    }
    CString stored;
    if (GetSecretStore().Lookup(kVelmorSecretSchema, m_user, stored))
    {
        login.hasPassword = true;
        login.password = stored;
    }
    return login;
}

namespace VLQ_LoginToken {

int CGetSingleUseLink::Call()
{
    m_haveResult = false;
    m_result.Empty();
    CString link;
    int code = GetVelmorBackend().GetSingleUseLink(MakeLogin(), m_customerId, m_finalUrl, m_throwOnLoginFailure, link);
    if (code == 0)
    {
        m_haveResult = true;
        m_result = link;
    }
    return code;
}

const char* CGetSingleUseLink::GetSingleUseLinkResult() const
{
    return m_haveResult ? m_result.GetString() : nullptr;
}

} // namespace VLQ_LoginToken

namespace VLQ_Portal {

int CGetRelatedCustomersOrgNo::Call()
{
    m_customers.clear();
    std::vector<VelmorCustomer> customers;
    int code = GetVelmorBackend().GetRelatedCustomersOrgNo(MakeLogin(), m_orgNo, customers);
    if (code == 0)
        m_customers = std::move(customers);
    return code;
}

const VelmorCustomer* CGetRelatedCustomersOrgNo::Item(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_customers.size()))
        return nullptr;
    return &m_customers[static_cast<size_t>(index)];
}

const char* CGetRelatedCustomersOrgNo::GetCustomerResponseItem_CustomerGuid(int index) const
{
    const VelmorCustomer* item = Item(index);
    return item ? item->guid.GetString() : nullptr;
}

const char* CGetRelatedCustomersOrgNo::GetCustomerResponseItem_CustomerName(int index) const
{
    const VelmorCustomer* item = Item(index);
    return item ? item->name.GetString() : nullptr;
}

const char* CGetRelatedCustomersOrgNo::GetCustomerResponseItem_CustomerOrgNo(int index) const
{
    const VelmorCustomer* item = Item(index);
    return item ? item->orgNo.GetString() : nullptr;
}

} // namespace VLQ_Portal

namespace VLQ_SystemInformation {

int CGetTovraOnlineVersionString::Call()
{
    m_haveResult = false;
    m_result.Empty();
    CString version;
    int code = GetVelmorBackend().GetTovraOnlineVersionString(version);
    if (code == 0)
    {
        m_haveResult = true;
        m_result = version;
    }
    return code;
}

const char* CGetTovraOnlineVersionString::GetTovraOnlineVersionStringResult() const
{
    return m_haveResult ? m_result.GetString() : nullptr;
}

} // namespace VLQ_SystemInformation
