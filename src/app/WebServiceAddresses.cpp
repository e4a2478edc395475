/*
 * Keeps the service addresses in one store behind a mutex, so that a reader on another thread sees
 * whole strings and not half of an update. The site name is read from the profile at each call
 * instead.
 */
#include "app/WebServiceAddresses.h"

#include "system/AppSupport.h"

#include <mutex>

namespace {

struct Addresses
{
    std::mutex mutex;
    CString site;
    CString online;
    bool configured = false;
};

Addresses& Store()
{
    static Addresses addresses;
    return addresses;
}

} // namespace

CString GetSiteBaseUrl()
{
    // The returned string is built before the lock is released.
    std::lock_guard<std::mutex> lock(Store().mutex);
    return Store().site;
}

CString GetOnlineBaseUrl()
{
    std::lock_guard<std::mutex> lock(Store().mutex);
    return Store().online;
}

bool IsSiteBaseUrlConfigured()
{
    std::lock_guard<std::mutex> lock(Store().mutex);
    return Store().configured;
}

void SetWebServiceBaseUrls(const CString& site, const CString& online, bool siteConfigured)
{
    std::lock_guard<std::mutex> lock(Store().mutex);
    Store().site = site;
    Store().online = online;
    Store().configured = siteConfigured;
}

CString GetWebSiteName()
{
    CAppSupport* support = GetAppSupport();
    CString name;
    if (support)
        name = support->GetProfileString(support->profileSection, "TovraWebName", "");
    // An empty setting counts as a missing one.
    if (name.IsEmpty())
        name = "Tovra Online";
    return name;
}
