/*
 * Writes the address and log settings to the application's profile, runs InitWebServiceSettings
 * and checks what follows from them: the two base addresses, the help context and the client's
 * Velmor.ini. Each row of the table is one combination of set and unset keys with its expected
 * results. The ini file is compared as a whole, so the order of its sections, the spelling of its
 * keys and its line ends all count.
 */
#include "OnlineTestSupport.h"

#include "app/Help.h"
#include "app/WebServiceAddresses.h"
#include "exchange/WebServiceSettings.h"

namespace {

struct SettingsCase
{
    const char* name;
    const char* site;    // "TovraQelmUrl", null: not set
    const char* online;  // "TovraOnlineUrl", null: not set
    const char* log;     // "LogVelmor", null: not set
    const char* siteBase;
    const char* onlineBase;
    bool iniWritten;
    const char* logg;
};

const SettingsCase kCases[] = {
    {"neither", nullptr, nullptr, nullptr, kBuiltInSiteBaseUrl, "https://www.tovra.invalid/Online/", false, nullptr},
    {"site without scheme or slash", "example.org", nullptr, nullptr, "http://example.org/",
     "http://example.org/Online/", true, "0"},
    {"a colon counts as a scheme", "host:8080", nullptr, nullptr, "host:8080/", "host:8080/Online/", true, "0"},
    {"only the online address", nullptr, "online.example.org/api", "2", kBuiltInSiteBaseUrl,
     "http://online.example.org/api/", true, "1"},
    {"both, log off", "https://a.example/", "https://b.example/x/", "0", "https://a.example/",
     "https://b.example/x/", true, "0"},
};

class WebServiceSettingsTest : public OnlineTest, public ::testing::WithParamInterface<SettingsCase>
{
};

TEST_P(WebServiceSettingsTest, AddressesAndClientSettingsFile)
{
    const SettingsCase& c = GetParam();
    const fs::path velmorIni = root / "user" / "Velmor.ini";
    // An old file goes when nothing is configured.
    std::ofstream(velmorIni) << "[Old]\r\nKey=1\r\n";
    // A null setting is not written at all, so the key is absent rather than empty.
    if (c.site)
        WriteSetting("TovraQelmUrl", c.site);
    if (c.online)
        WriteSetting("TovraOnlineUrl", c.online);
    if (c.log)
        WriteSetting("LogVelmor", c.log);
    // The help context is shared by the process, so an address from an earlier case must go before
    // the call below sets it.
    ResetHelpContext();

    InitWebServiceSettings();

    EXPECT_EQ(GetSiteBaseUrl(), CString(c.siteBase));
    EXPECT_EQ(GetOnlineBaseUrl(), CString(c.onlineBase));
    EXPECT_EQ(VLQMiscFunc::GetLoggPath(), app.userFolder);
    EXPECT_EQ(VLQMiscFunc::GetIniPath(), app.userFolder);
    // Help's support links follow a configured site only.
    EXPECT_EQ(HelpContext().configuredSupportAddress, c.site ? CString(c.siteBase) : CString());
    if (!c.iniWritten)
    {
        EXPECT_FALSE(fs::exists(velmorIni));
        return;
    }
    const std::string on = c.onlineBase;
    std::string expected = std::string("\r\n[VelmorDll]\r\nBaseUrl=") + c.siteBase + "\r\nLogg=" + c.logg + "\r\n";
    // The last two sections spell the key "EndPoint", the others "Endpoint".
    const char* sections[][3] = {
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
    // The old file's section stays: the client's file is only ever written, key by key; the
    // INI engine parts its sections with a blank line.
    std::string old = "[Old]\r\nKey=1\r\n";
    // Endpoints build on the online address, BaseUrl on the site: "host:8080/Online/" gives
    // "host:8080/Online/WS/Portal.asmx" for Portal.
    for (auto& s : sections)
        expected += std::string("\r\n[") + s[0] + "]\r\n" + s[1] + "=" + on + s[2] + "\r\n";
    EXPECT_EQ(ReadWholeFile(velmorIni), old + expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WebServiceSettingsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names: "both, log off" becomes "both__log_off".
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

} // namespace
