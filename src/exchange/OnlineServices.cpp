/*
 * Hooks the online requests into the program's start: small adapters without state of their own
 * forward the registry's service interfaces to free functions, and the connection check gets the
 * version request as its probe.
 */
#include "exchange/OnlineServices.h"

#include "app/CheckConnectionThread.h"
#include "app/StartupRegistry.h"
#include "app/WebServiceAddresses.h"
#include "exchange/OnlineRequests.h"
#include "exchange/WebServiceSettings.h"
#include "mainwindow/InfoLineDlg.h"

namespace {

class CWebServiceStep : public CWebServiceStartupStep
{
public:
    void InitWebServiceSettings() override { ::InitWebServiceSettings(); }
};

class COnlineMyPageLookup : public CMyPageLookup
{
public:
    CString GetRelatedCustomerId(const CString& orgNumber, const CString& email) override
    {
        return GetRelatedCustomersOrgNo(orgNumber, email);
    }
    CString GetSingleUseLink(const CString& companyGuid, const CString& email, const CString& finalUrl,
                             bool throwOnLoginFailure) override
    {
        // The leading :: is needed, since the plain name would find this method itself and
        // recurse.
        return ::GetSingleUseLink(companyGuid, email, finalUrl, throwOnLoginFailure);
    }
};

// Both objects are handed to the registry by address, so they need static storage to outlive the
// registration call.
CWebServiceStep g_step;
COnlineMyPageLookup g_lookup;

} // namespace

void RegisterOnlineServices()
{
    GetStartupRegistry().ReplaceService<CWebServiceStartupStep>(&g_step);
    GetStartupRegistry().ReplaceService<CMyPageLookup>(&g_lookup);
    ConnectionCheckContext().probe = [] { return VelmorHelper::GetTovraOnlineVersionString(); };
}
