#pragma once

// The program's client of the online services: the request classes the program calls, in the
// form it calls them, over one backend that answers them. The online services cannot be reached
// from this system, so the backend a user has answers every request with "no connection"
// (12029); the tests register a scripted one. A request owns the texts it answers until it is
// called again or destroyed. A password is never written to a file: it is kept for this run
// and, when the user asks for it, in the desktop's secret service.

#include "platform/text/String.h"

#include <cstdint>
#include <vector>

// The codes the program interprets: 0 success, 950, 997 and 999 a refused login, 12029 no
// connection (what the "not installed" backend answers).
inline constexpr int kVelmorNoConnection = 12029;
inline constexpr uint16_t kVelmorSwedish = 1053;
// The secret service's schema of the kept passwords; the attribute is the user's e-mail.
inline constexpr const char* kVelmorSecretSchema = "QELMArdeno.Velmor";

// What a login-needing request hands the backend.
struct VelmorLogin
{
    CString user;
    bool hasPassword = false;
    CString password;
};

struct VelmorCustomer
{
    CString guid;
    CString name;
    CString orgNo;
};

class IVelmorBackend
{
public:
    virtual ~IVelmorBackend() = default;
    // Whether a call needs the user's password (a backend that sends nothing never does, so
    // nothing asks the secret service for it).
    virtual bool NeedsPassword() const { return true; }
    virtual int GetSingleUseLink(const VelmorLogin& login, const CString& customerId, const CString& finalUrl,
                                 bool throwOnLoginFailure, CString& link) = 0;
    virtual int GetRelatedCustomersOrgNo(const VelmorLogin& login, const CString& orgNo,
                                         std::vector<VelmorCustomer>& customers) = 0;
    virtual int GetTovraOnlineVersionString(CString& version) = 0;
};

// The backend of this system: every call answers 12029.
class CVelmorNotInstalledBackend : public IVelmorBackend
{
public:
    bool NeedsPassword() const override { return false; }
    int GetSingleUseLink(const VelmorLogin&, const CString&, const CString&, bool, CString&) override;
    int GetRelatedCustomersOrgNo(const VelmorLogin&, const CString&, std::vector<VelmorCustomer>&) override;
    int GetTovraOnlineVersionString(CString&) override;
};

// The backend every request uses (not owned); null brings back the "not installed" one.
void SetVelmorBackend(IVelmorBackend* backend);
IVelmorBackend& GetVelmorBackend();

class VLQMiscFunc
{
public:
    static void SetLoggPath(const char* folder);
    static void SetIniPath(const char* folder);
    static CString UrlEncode(const char* text);
    // What the two setters were last given (empty before).
    static CString GetLoggPath();
    static CString GetIniPath();
};

class VLQWebServiceBase
{
public:
    virtual ~VLQWebServiceBase() = default;
    virtual int Call() = 0;
    static CString GetErrorText(int code, uint16_t language);
};

class VLQWebServiceUserinfo : public VLQWebServiceBase
{
public:
    bool SetUsername(const char* user);
    // Kept for this run's calls; with store also in the desktop's secret service.
    bool SetPassword(const char* password, bool store);
    // Forgets the user's password, this run's and the stored one.
    bool RemovePassword();
    const CString& GetUsername() const { return m_user; }

protected:
    // The login of the next call: this run's password of the user, else the stored one.
    VelmorLogin MakeLogin() const;

    CString m_user;
};

namespace VLQ_LoginToken {
class CGetSingleUseLink : public VLQWebServiceUserinfo
{
public:
    int Call() override;
    void SetCustomerId(const char* id) { m_customerId = id ? id : ""; }
    void SetFinalURL(const char* url) { m_finalUrl = url ? url : ""; }
    void SetThrowOnLoginFailure(bool value) { m_throwOnLoginFailure = value; }
    // Null until a call succeeded.
    const char* GetSingleUseLinkResult() const;

private:
    CString m_customerId;
    CString m_finalUrl;
    bool m_throwOnLoginFailure = false;
    bool m_haveResult = false;
    CString m_result;
};
} // namespace VLQ_LoginToken

namespace VLQ_Portal {
class CGetRelatedCustomersOrgNo : public VLQWebServiceUserinfo
{
public:
    int Call() override;
    void SetOrgNo(const char* orgNo) { m_orgNo = orgNo ? orgNo : ""; }
    int GetNumberOfCustomerResponseItems() const { return static_cast<int>(m_customers.size()); }
    // Null for an index outside 0 to count - 1.
    const char* GetCustomerResponseItem_CustomerGuid(int index) const;
    const char* GetCustomerResponseItem_CustomerName(int index) const;
    const char* GetCustomerResponseItem_CustomerOrgNo(int index) const;

private:
    const VelmorCustomer* Item(int index) const;

    CString m_orgNo;
    std::vector<VelmorCustomer> m_customers;
};
} // namespace VLQ_Portal

namespace VLQ_SystemInformation {
class CGetTovraOnlineVersionString : public VLQWebServiceBase
{
public:
    int Call() override;
    const char* GetTovraOnlineVersionStringResult() const;

private:
    bool m_haveResult = false;
    CString m_result;
};
} // namespace VLQ_SystemInformation
