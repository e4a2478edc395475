#pragma once

// The two program-wide addresses of the online services, set once at start-up by the online
// services' start-up step: the site base (the maker's web site, the base of "Min sida", the
// recover-password and sign-up links and help's support links) and the online base (the root
// of the service endpoints). Both end with "/" and hold a ":" once set; empty before.

#include "platform/text/String.h"

// The built-in web-site address: a reserved name that never resolves, so that nothing is sent
// anywhere while no address is configured.
inline constexpr const char* kBuiltInSiteBaseUrl = "https://www.tovra.invalid/";

CString GetSiteBaseUrl();
CString GetOnlineBaseUrl();
// Whether the site base came from the settings ("TovraQelmUrl") rather than the built-in one.
bool IsSiteBaseUrlConfigured();
void SetWebServiceBaseUrls(const CString& site, const CString& online, bool siteConfigured);

// The name of the maker's web site in the login dialog and its messages: the program section's
// "TovraWebName", default "Tovra Online".
CString GetWebSiteName();

// The start-up step of the online services, run once by the application right after its
// framework's initialisation; registered in the start-up registry by the library that has it.
class CWebServiceStartupStep
{
public:
    virtual ~CWebServiceStartupStep() = default;
    virtual void InitWebServiceSettings() = 0;
};
