/*
 * Tests how a help request is answered: by the local help engine, by a page of the support site
 * or, when neither can be shown, by a warning. The fixture replaces the engine, the clock, the
 * wait and the process starter, so requests end up as entries in two lists, shown for local help
 * and opened for addresses. Whether the site is used depends on the connection check, which a test
 * turns positive with Online(). The last two tests put the built-in engine back and check the file
 * addresses it opens.
 */
#include "app/Help.h"

#include "../platform/os/TempHome.h"
#include "app/AppSettings.h"
#include "app/CheckConnectionThread.h"
#include "app/HelpEngine.h"
#include "system/AppSupport.h"
#include "app/StartupRegistry.h"
#include "ui/controls/WebSearchEdit.h"
#include "platform/os/Clock.h"
#include "platform/os/ShellLaunch.h"
#include "platform/text/CodePage.h"
#include "system/MessageBox.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// Turns each call into one line of text in a common list, so a test can compare the kind of call,
// its arguments and the order in a single step.
class CRecordingEngine : public CHelpEngine
{
public:
    std::vector<CString> shown;
    void ShowContents(const CString& file) override { shown.push_back("contents " + file); }
    void ShowTopic(const CString& topic) override { shown.push_back("topic " + topic); }
    void ShowContext(const CString& file, uint32_t context) override
    {
        CString s;
        s.Format("context %s %u", file.GetString(), static_cast<unsigned>(context));
        shown.push_back(s);
    }
    void ShowSearch(const CString& file, const CString& keyword) override
    {
        // The one space before the keyword is added here; further spaces in an expected entry
        // belong to the keyword itself.
        shown.push_back("search " + file + " " + keyword);
    }
};

// Keeps the help away from the real home folder, clock and web browser. The replacements capture
// this, so TearDown must remove them before the fixture is gone.
class HelpTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        // The temporary home has to exist before the help is initialised and its file path is
        // read. The contexts are reset before the address and version are filled in, as a later
        // reset would clear them.
        TempHomeTest::SetUp();
        InitHelp();
        chm = GetHelpFilePath(3);
        ResetHelpContext();
        ResetConnectionCheckContext();
        HelpContext().configuredSupportAddress = "https://support.example/sv";
        HelpContext().versionText = "13.2.0";
        SetHelpEngine(&engine);
        // Time stands still unless a test changes tick, so the limits of the repeat window can be
        // hit exactly.
        SetTickCountForTesting([this] { return tick; });
        // Waits 1 ms however long a wait is asked for: the tests stay quick, yet the checking
        // thread gets time to run.
        ConnectionCheckContext().sleep = [](uint32_t) { std::this_thread::sleep_for(std::chrono::milliseconds(1)); };
        SetProcessStarterForTesting([this](const std::vector<std::string>& argv) {
            // The last argument is the address to open. It is recorded and 0 is returned as for a
            // successful start, but no program runs.
            opened.push_back(argv.back());
            return 0;
        });
    }
    void TearDown() override
    {
        SetProcessStarterForTesting(nullptr);
        SetTickCountForTesting(nullptr);
        SetHelpEngine(nullptr);
        ResetConnectionCheckContext();
        ResetHelpContext();
        TempHomeTest::TearDown();
    }
    // Makes the connection check succeed by answering with a version text instead of asking the
    // service.
    void Online() { ConnectionCheckContext().probe = [] { return CString("5.1.0"); }; }

    CRecordingEngine engine;
    std::vector<std::string> opened;
    uint32_t tick = 10000;
    CString chm;
};

TEST_F(HelpTest, ARepeatedRequestWithinTheDoubleClickWindowIsShownOnce)
{
    RunHelpRequest(4711, kHelpContext);
    tick += 1000;
    RunHelpRequest(4711, kHelpFirstAsked);  // the framework's first call is never remembered
    tick += 500;                             // 2 x 500 + 500 after the first
    RunHelpRequest(4711, kHelpContext);
    ASSERT_EQ(engine.shown.size(), 1u);
    EXPECT_EQ(engine.shown[0], "context " + chm + " 4711");
    // The clock has gone from 10000 over 11500 to 13001. That is 1501 after the latest request,
    // one more than the window of 1500, so the topic is shown again.
    tick += 1501;
    RunHelpRequest(4711, kHelpContext);
    // Another context at the same tick is no repeat, which brings the count from 2 to 3.
    RunHelpRequest(4712, kHelpContext);
    EXPECT_EQ(engine.shown.size(), 3u);
}

// All six requests come at the same tick, but none equals the one before it, so none is dropped as
// a repeat. Command 2 adds no entry, which leaves five.
TEST_F(HelpTest, OfflineEveryRequestUsesTheLocalHelp)
{
    RunHelpRequest(0, kHelpContents);
    RunHelpRequest(815, kHelpContext);
    // Local search gets the keyword with its spaces untouched, whereas the online search below
    // trims it.
    RunHelpSearch("  moms ");
    RunHelpRequest(kVersionNewsContext, kHelpContext);
    RunHelpRequest(0, kHelpHelpOnHelp);
    RunHelpRequest(0, 2);
    EXPECT_EQ(engine.shown, (std::vector<CString>{"contents " + chm, "context " + chm + " 815",
                                                  "search " + chm + "   moms ", "topic " + chm + "::/Versionsnyheter.htm",
                                                  "topic " + chm}));
    EXPECT_EQ(chm, GetProgramDataFolder() + "help/ardeno2013.chm");
    EXPECT_TRUE(opened.empty());
}

TEST_F(HelpTest, WithoutASupportAddressTheStartPageIsTheLocalContents)
{
    // Clears the support address that SetUp filled in.
    ResetHelpContext();
    RunHelpRequest(1, kHelpContents);      // the support start page
    RunHelpRequest(0x30002, kHelpContext); // the main window's own help context
    EXPECT_EQ(engine.shown, (std::vector<CString>{"contents " + chm, "contents " + chm}));
    EXPECT_TRUE(opened.empty());
    // With an address the start page is opened without asking the service.
    ResetHelpContext();
    HelpContext().configuredSupportAddress = "h/x";
    HelpContext().versionText = "1";
    RunHelpRequest(0x20384, kHelpContext);
    EXPECT_EQ(opened, (std::vector<std::string>{"http://h/x/support?filters=tovra-ardeno&ref=ARDO&ver=1"}));
}

TEST_F(HelpTest, AWorkerThatCannotStartCountsAsOffline)
{
    // The probe would succeed, so only the failed start of the worker can explain the offline
    // answer.
    Online();
    ConnectionCheckContext().start = [](CCheckConnectionThread&) { return false; };
    EXPECT_FALSE(IsOnlineReachable());
    RunHelpRequest(815, kHelpContext);
    EXPECT_EQ(engine.shown, (std::vector<CString>{"context " + chm + " 815"}));
}

// Six requests give five addresses: the first two, help on help and a blank keyword, together open
// the start page once. The keyword loses its outer spaces and is encoded as UTF-8, so å becomes
// %C3%A5 and the inner space %20.
TEST_F(HelpTest, OnlineTheSupportSiteIsOpened)
{
    Online();
    RunHelpRequest(0, kHelpHelpOnHelp);
    RunHelpSearch("   ");
    RunHelpSearch(" årsbokslut K2 ");
    RunHelpRequest(815, kHelpContext);
    RunHelpRequest(kVersionNewsContext, kHelpContext);
    RunHelpRequest(1, kHelpContents);
    EXPECT_TRUE(engine.shown.empty());
    const std::string base = "https://support.example/sv/";
    const std::string site = base + "tovra-support/tovra-ardeno/default.htm?ref=ARDO&ver=13.2.0";
    EXPECT_EQ(opened, (std::vector<std::string>{
                          base + "support?filters=tovra-ardeno&ref=ARDO&ver=13.2.0",
                          base + "support/resultat?qqelm=%C3%A5rsbokslut%20K2&filters=tovra-ardeno&page=1&tab=siteseeker&"
                                 "ref=ARDO&ver=13.2.0",
                          site + "#cshid=815", site + "#versionsnyheter.htm",
                          base + "support?filters=tovra-ardeno&ref=ARDO&ver=13.2.0"}));
}

TEST_F(HelpTest, TheSupportAddressesKeepTheirSchemeAndGetOneWhenTheyLackIt)
{
    struct Case
    {
        const char* configured;
        const char* base;
    };
    for (const Case& c : {Case{"https://h/x", "https://h/x/"}, Case{"h/x", "http://h/x/"},
                          Case{"http://h/x/", "http://h/x/"}})
    {
        ResetHelpContext();
        HelpContext().versionText = "13.2.0";
        HelpContext().configuredSupportAddress = c.configured;
        EXPECT_EQ(GetSupportBaseUrl(), c.base) << c.configured;
        EXPECT_EQ(GetSupportUrl(), CString(c.base) + "tovra-support/tovra-ardeno/") << c.configured;
    }
    EXPECT_EQ(GetVersionQuery(), "ref=ARDO&ver=13.2.0");
    ResetHelpContext();
    HelpContext().versionText = "13.2 beta";
    EXPECT_EQ(GetVersionQuery(), "ref=ARDO&ver=13.2%20beta");
    // Letters and the signs - . _ ~ pass unchanged, the separators / ? = & are escaped, and ö
    // gives two escapes because it takes two bytes in UTF-8.
    EXPECT_EQ(UrlEncode("a-b.c_d~e/f?g=h&ö"), "a-b.c_d~e%2Ff%3Fg%3Dh%26%C3%B6");
}

TEST_F(HelpTest, TheHelpCommandsAndTheSearchBoxReachTheHelp)
{
    // The start-up registry is global, so it is emptied before the commands are registered and
    // again at the end; otherwise handlers would carry over between tests.
    GetStartupRegistry().Reset();
    RegisterHelpCommands();
    for (UINT id : {40780u, 57666u, 57668u})
    {
        const CStartupRegistry::CommandHandler* handler = GetStartupRegistry().FindCommand(id);
        ASSERT_NE(handler, nullptr) << id;
        (*handler)();
        // Moves past the repeat window of 1500, so no command can be taken for a repeat of the one
        // before.
        tick += 2000;
    }
    // The search box's button runs a keyword search.
    const HelpSearchHook hook = SetHelpSearchHook(nullptr);
    ASSERT_NE(hook, nullptr);
    hook("avskrivning");
    EXPECT_EQ(engine.shown,
              (std::vector<CString>{"contents " + chm, "topic " + chm, "search " + chm + " avskrivning"}));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://support.example/sv/support?filters=tovra-ardeno&ref=ARDO&ver=13.2.0"}));
    GetStartupRegistry().Reset();
}

TEST_F(HelpTest, TheLocalEngineOpensPagesOfTheHelpFolder)
{
    // A null engine brings back the built-in one, which then handles the calls below.
    SetHelpEngine(nullptr);
    CHelpEngine& local = GetHelpEngine();
    // The folder's name on disk is UTF-8; the program names it in cp1252.
    for (const char* folder : {"åsa", "åsa/Hjälp", "åsa/Hjälp/ardeno2013"})
        MakeDir(AnsiToUtf8(folder));
    for (const char* page : {"index.html", "LumpSumTable.htm"})
        WriteFile(AnsiToUtf8("åsa/Hjälp/ardeno2013/") + page, "<html></html>");
    // No such .chm file is written. The engine takes the path without its ending as the folder of
    // the pages, here ardeno2013/.
    const CString file = Path("åsa/Hjälp/ardeno2013.chm").c_str();
    CScriptedMessageBoxes boxes;
    local.ShowContents(file);
    local.ShowTopic(file + "::/LumpSumTable.htm");
    local.ShowContext(file, 4711);
    local.ShowSearch(file, "moms");
    // The address holds the folder name as escaped UTF-8, so ä is %C3%A4. A context becomes a
    // #cshid part on index.html, and a search opens index.html without the keyword.
    const std::string folder = "file://" + Path("%C3%A5sa/Hj%C3%A4lp/ardeno2013/");
    EXPECT_EQ(opened, (std::vector<std::string>{folder + "index.html", folder + "LumpSumTable.htm",
                                                folder + "index.html#cshid=4711", folder + "index.html"}));
    EXPECT_TRUE(boxes.Shown().empty());
}

// Every request has an answer the user sees: a page that is not installed, or a desktop
// without an opener, gets a warning that says which, and nothing is started for a missing page.
TEST_F(HelpTest, AHelpThatCannotBeShownSaysWhy)
{
    SetHelpEngine(nullptr);
    MakeDir("hjalp");
    MakeDir("hjalp/ardeno2013");
    WriteFile("hjalp/ardeno2013/index.html", "<html></html>");
    const CString file = Path("hjalp/ardeno2013.chm").c_str();
    // Cuts the four characters of .chm to get the page folder; each case adds its own page name,
    // as in ardeno2013/Saknas.htm.
    const CString installed =
        "Hjälpen kan inte visas: den finns inte installerad på den här datorn.\r\n\r\n" + file.Left(file.GetLength() - 4) + "/";
    const CString opener = "Hjälpen kan inte visas: det finns inget program på den här datorn som öppnar webbsidor."
                           "\r\n\r\nInstallera paketet xdg-utils (programmet xdg-open).";
    struct Case
    {
        const char* topic;  // the page after "::/"
        int startResult;    // what the start of the opener answers (ENOENT: there is none)
        CString text;       // the warning; empty: none, the page is handed over
        size_t started;
    };
    // The second case never reaches the opener, since the page is looked for first. The third does
    // reach it, so one start is counted although it fails and a warning follows.
    const Case cases[] = {
        {"index.html", 0, CString(), 1},
        {"Saknas.htm", 0, installed + "Saknas.htm saknas.", 0},
        {"index.html", ENOENT, opener, 1},
    };
    for (const Case& c : cases)
    {
        opened.clear();
        // Replaces the starter from SetUp so that each case can choose the result. It refers to
        // locals of this test and is removed in TearDown.
        SetProcessStarterForTesting([&](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return c.startResult;
        });
        // New boxes for each case, so the count of one warning covers this case alone.
        CScriptedMessageBoxes boxes;
        GetHelpEngine().ShowTopic(file + "::/" + c.topic);
        EXPECT_EQ(opened.size(), c.started) << c.topic << " " << c.startResult;
        if (c.text.IsEmpty())
            EXPECT_TRUE(boxes.Shown().empty()) << c.topic;
        else
        {
            ASSERT_EQ(boxes.Shown().size(), 1u) << c.topic;
            EXPECT_EQ(boxes.LastText(), c.text);
        }
    }
}

}  // namespace
