/*
 * Settles the site and online base addresses from the program's settings and passes them on to the
 * address module, the help and the Velmor client's own settings file. The online address falls
 * back to one derived from the site, and the site to a built-in one. With neither configured the
 * client's file is deleted; with at least one it is written with every endpoint spelled out.
 */
#include "exchange/WebServiceSettings.h"

#include "app/Help.h"
#include "app/WebServiceAddresses.h"
#include "integration/velmor/Velmor.h"
#include "platform/os/PrivateProfile.h"
#include "system/AppSupport.h"
#include "system/FileStatus.h"
#include "system/IniFile.h"
#include "system/Path.h"

CString NormaliseWebServiceBaseUrl(CString url)
{
    if (url.IsEmpty() || url[url.GetLength() - 1] != '/')
        url += '/';
    if (url.Find(':') < 0)
        url = "http://" + url;
    return url;
}

namespace {

struct VelmorIniEntry
{
    const char* section;
    const char* key;
    const char* path; // after the online base; null for the two VelmorDll keys
};

// The endpoints in the order the client's settings file lists them; the last two spell their
// key with a capital P.
constexpr VelmorIniEntry kEndpoints[] = {
    {"AuthX2", "Endpoint", "Services/Auth/AuthX2.asmx"},
    {"CollaborationService", "Endpoint", "Services/Collaboration/CollaborationService.asmx"},
    {"LoginToken", "Endpoint", "Services/Auth/LoginToken.asmx"},
    {"MessageService", "Endpoint", "tovra.messagestore.web.services/external/messageservice.asmx"},
    {"Portal", "Endpoint", "WS/Portal.asmx"},
    {"Portal_Ombrix", "Endpoint", "WS/Ombrix.asmx"},
    {"CreditCheckService", "Endpoint", "creditcheckservices/CreditCheckService.asmx"},
    {"SmsService", "Endpoint", "Tovra.sms.services/smsservice.asmx"},
    {"AnnualReportService", "EndPoint", "Services/Bolagsverket/AnnualReportService.asmx"},
    {"SystemInformation", "EndPoint", "services/management/SystemInformation.asmx"},
};

void WriteValue(const char* section, const char* key, const CString& value, const CString& file)
{
    // A value goes in only when its section, its value and the file are all named.
    if (!section || !*section || value.IsEmpty() || file.IsEmpty())
        return;
    IniWriteString(section, key, value, file);
}

} // namespace

void InitWebServiceSettings()
{
    // Without application support the folder and file names are empty. The steps that touch the
    // client's file then do nothing.
    CAppSupport* support = GetAppSupport();
    const CString folder = support ? support->GetUserDataFolder() : CString();
    const CString velmorIni = folder.IsEmpty() ? CString() : CombinePath(folder, "Velmor.ini");
    const CString appIni = support ? support->profilePath : CString();
    const CString section = support ? support->profileSection : CString();

    CPIniFile settings(appIni, section);
    bool defaults = false;
    bool siteConfigured = true;
    CString site = settings.GetString("TovraQelmUrl", "");
    if (site.IsEmpty())
    {
        site = kBuiltInSiteBaseUrl;
        defaults = true;
        siteConfigured = false;
    }
    // Must come before the online address is derived, which relies on the closing slash to append
    // "Online/".
    site = NormaliseWebServiceBaseUrl(site);

    CString online = settings.GetString("TovraOnlineUrl", "");
    // A configured online address alone is enough to have the client's file written. The site is
    // then still the built-in one, and siteConfigured stays false.
    if (!online.IsEmpty())
        defaults = false;
    else
        online = site + "Online/";
    online = NormaliseWebServiceBaseUrl(online);

    SetWebServiceBaseUrls(site, online, siteConfigured);
    // Help's support links and the sign-up link follow a configured site; the built-in address
    // leads nowhere, so they keep none.
    if (siteConfigured)
    {
        HelpContext().configuredSupportAddress = site;
        HelpContext().addressesMade = false;
    }

    if (defaults)
    {
        // Removes a file from an earlier run with configured addresses, whose endpoints would
        // otherwise remain.
        if (!velmorIni.IsEmpty())
            DeleteFileEx(velmorIni, true);
    }
    else
    {
        const int log = appIni.IsEmpty() ? 0 : GetPrivateProfileInt(section, "LogVelmor", 0, appIni);
        WriteValue("VelmorDll", "BaseUrl", site, velmorIni);
        // Any non-zero setting is written as "1", so 5 and 1 give the same file.
        WriteValue("VelmorDll", "Logg", log != 0 ? CString("1") : CString("0"), velmorIni);
        // The paths have no leading slash and are joined directly, so "Portal" gets the online
        // base followed by "WS/Portal.asmx".
        for (const VelmorIniEntry& entry : kEndpoints)
            WriteValue(entry.section, entry.key, online + entry.path, velmorIni);
        // With all three names null, Windows writes its cached copy of the file to disk, so that
        // the values just written are there to be read.
        if (!velmorIni.IsEmpty())
            WritePrivateProfileString(nullptr, nullptr, nullptr, velmorIni);
    }

    VLQMiscFunc::SetLoggPath(folder);
    VLQMiscFunc::SetIniPath(folder);
}
