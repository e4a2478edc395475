// The template and percent-rate downloads over a fake internet library and a recording frame.

#include "mainwindow/TemplateDownload.h"

#include "../platform/os/TempHome.h"
#include "app/InetLibrary.h"
#include "mainwindow/ImportExportCommands.h"
#include "system/MessageBox.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Writes "new <address>" to the path, except for addresses ending in the failing name.
class CFakeInet : public CInetLibrary
{
public:
    bool Load() override { return loadable; }
    // The address is logged before the outcome is decided, so a failed fetch also shows in the
    // log.
    bool INetGetWebPage(const char* address, const char* localPath, CString& error) override
    {
        log->push_back(std::string("fetch ") + address);
        const std::string a = address;
        // Compares the end of the address with the failing name. An empty name has to be ruled out
        // first, since every address ends in it, and the length check keeps the subtraction from
        // wrapping below zero. "rr.mal" stops that one template and not "br_rr_ori.mal", which
        // ends in "ori.mal".
        if (!failing.empty() && a.size() >= failing.size() && a.compare(a.size() - failing.size(), failing.size(), failing) == 0) {
            error = "ingen förbindelse";
            return false;
        }
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // when the caller goes on to use it.
        std::ofstream(localPath, std::ios::binary) << "new " << a;
        return true;
    }
    bool INetGetWebFile(const char*, const char*, CString&) override { return false; }
    bool INetGetState(uint32_t& state, CString&) override { state = 0; return true; }
    bool INetHangup() override { return true; }

    // Points to the fixture's log and must be set before the first fetch.
    std::vector<std::string>* log = nullptr;
    std::string failing;
    bool loadable = true;
};

// Writes into the same log as the fake internet library, so one list shows the order of the
// frame's steps and the fetches together.
class CRecordingHost : public CImportExportHost
{
public:
    // The tests use four results: 1 and 3 let the download go on, 0 stops it with a message and 2
    // stops it silently.
    int CheckTemplateUpdate() override { log->push_back("check"); return checkResult; }
    bool CloseOtherWindows() override { log->push_back("close windows"); return true; }
    bool SaveIfModified() override { log->push_back("save"); return saves; }
    void CloseClosing() override { log->push_back("close closing"); }
    void DiscardPercentRates() override { log->push_back("discard rates"); }
    void RefreshSchedules() override { log->push_back("refresh"); }
    void NotifyAllViews() override { log->push_back("notify"); }
    // Leads the downloads into the test's own folder. It is not logged, so the expected lists hold
    // only steps that do something.
    CString GetRateFilePath(const char* fileName) override { return CString(folder.c_str()) + "/" + fileName; }

    std::vector<std::string>* log = nullptr;
    std::string folder;
    int checkResult = 1;
    bool saves = true;
};

// Joins both fakes to one log and gives every template the content "old", so that a file left
// alone can be told from a replaced one.
class ImportExportDownloadTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        MakeDir("rates");
        m_inet.log = &m_log;
        m_host.log = &m_log;
        m_host.folder = Path("rates");
        SetInetLibrary(&m_inet);
        // The fetched names alone, without the server's address before them.
        SetDownloadAddressForTesting("");
        SetImportExportHost(&m_host);
        for (const char* name : kTemplateFiles)
            WriteFile(std::string("rates/") + name, "old");
    }
    void TearDown() override
    {
        SetImportExportHost(nullptr);
        SetInetLibrary(nullptr);
        SetDownloadAddressForTesting(nullptr);
        TempHomeTest::TearDown();
    }
    // The texts of all boxes since the test began, in the order shown; comparing the whole list
    // also catches a box too many.
    std::vector<CString> Texts() const
    {
        std::vector<CString> texts;
        for (const auto& shown : m_boxes.Shown())
            texts.push_back(shown.text);
        return texts;
    }
    // Finds the first entry that begins with the text, and gives the size of the log when there is
    // none. So "equal to the size" means that it never happened, and in an order check a missing
    // first step fails, because the size is less than no index.
    size_t IndexOf(const std::string& entry) const
    {
        for (size_t i = 0; i < m_log.size(); ++i)
            if (m_log[i].rfind(entry, 0) == 0)
                return i;
        return m_log.size();
    }

    CScriptedMessageBoxes m_boxes;
    std::vector<std::string> m_log;
    CFakeInet m_inet;
    CRecordingHost m_host;
};

TEST_F(ImportExportDownloadTest, AFailedFetchLeavesEveryTemplateAsItWas)
{
    // "br.mal" is fetched before "rr.mal" and has arrived when the failure comes, yet it must
    // still read "old" below: no template is replaced until all are there. The ".hmt" files must
    // be gone as well.
    m_inet.failing = "rr.mal";
    OnDownloadTemplates();
    const std::vector<CString> expected{"Kan ej hämta mallen från internet.\n\ningen förbindelse",
                                        "Importen av resultaträkningsmallen misslyckades"};
    EXPECT_EQ(Texts(), expected);
    for (const char* name : kTemplateFiles) {
        EXPECT_EQ(ReadFile(std::string("rates/") + name), "old") << name;
        EXPECT_FALSE(Exists(std::string("rates/") + name + ".hmt")) << name;
    }
    // The loaded rates are dropped only after a replacement, so a failed download leaves them in
    // use.
    EXPECT_EQ(IndexOf("discard rates"), m_log.size());
    // The closing was closed before anything was fetched; the fetches stopped at "rr.mal".
    EXPECT_LT(IndexOf("close closing"), IndexOf("fetch"));
    EXPECT_EQ(IndexOf("fetch br_rr_ori.mal"), m_log.size());
}

TEST_F(ImportExportDownloadTest, WhenAllEightArriveTheyReplaceTheOldFiles)
{
    OnDownloadTemplates();
    EXPECT_EQ(Texts(), std::vector<CString>{"Importen av mallarna är klar"});
    for (const char* name : kTemplateFiles)
        EXPECT_EQ(ReadFile(std::string("rates/") + name), std::string("new ") + name) << name;
    // The whole log is compared, so an extra step fails too. The closing is saved before it is
    // closed, and the rates are discarded and the schedules refreshed only after the last fetch.
    const std::vector<std::string> start{"check", "close windows", "save", "close closing", "fetch br.mal",
                                         "fetch rr.mal", "fetch br_rr_ori.mal", "fetch brk2.mal", "fetch rrk2.mal",
                                         "fetch k2br_rr_ori.mal", "fetch ardok.mal", "fetch ardoctexts.mal",
                                         "discard rates", "refresh"};
    EXPECT_EQ(m_log, start);
}

TEST_F(ImportExportDownloadTest, TheUpdateCheckAndTheFrameCanStopTheDownload)
{
    // Neither log nor boxes are cleared between the three runs: the box count stays at 1 after the
    // silent stop, and the last two checks cover all the runs.
    m_host.checkResult = 0;
    OnDownloadTemplates();
    EXPECT_EQ(Texts(), std::vector<CString>{"Importen misslyckades"});
    // A check that has told the user why itself (an outdated program) stops without a word.
    m_host.checkResult = 2;
    OnDownloadTemplates();
    EXPECT_EQ(m_boxes.Shown().size(), 1u);
    m_host.checkResult = 1;
    // Stands for a save that did not go through; the closing must then stay open.
    m_host.saves = false;
    OnDownloadTemplates();
    EXPECT_EQ(IndexOf("close closing"), m_log.size());
    EXPECT_EQ(IndexOf("fetch"), m_log.size());
}

// A version list out of reach is no answer of the check: the templates are fetched, and their
// fetch tells what comes of it.
TEST_F(ImportExportDownloadTest, AnUnreachableVersionListLeavesTheWordToTheFetch)
{
    m_host.checkResult = 3;
    OnDownloadTemplates();
    EXPECT_LT(IndexOf("fetch br.mal"), m_log.size());
    EXPECT_EQ(Texts(), std::vector<CString>{"Importen av mallarna är klar"});
}

TEST_F(ImportExportDownloadTest, WithoutTheLibraryNothingIsFetched)
{
    m_inet.loadable = false;
    OnDownloadPercentRates();
    EXPECT_EQ(Texts(), (std::vector<CString>{"Denna rutin kräver att internet Explorer version 3.0 eller senare finns "
                                             "installerad och att INET.DLL finns i programkatalogen."}));
    // The fixture lays out only the templates, so this file would exist only if something had been
    // fetched.
    EXPECT_FALSE(Exists("rates/procent.mal"));
}

TEST_F(ImportExportDownloadTest, ThePercentRatesReplaceTheirFileOnlyWhenFetched)
{
    WriteFile("rates/procent.mal", "old");
    m_inet.failing = "procent.mal";
    OnDownloadPercentRates();
    // One box, the one that says why.
    EXPECT_EQ(Texts(), (std::vector<CString>{"Kan ej hämta procentsatser från internet.\n\ningen förbindelse"}));
    EXPECT_EQ(ReadFile("rates/procent.mal"), "old");
    m_inet.failing.clear();
    OnDownloadPercentRates();
    EXPECT_EQ(m_boxes.LastText(), "Importen av procentsatser är klar");
    // The content is "new" and the bare file name, because the fixture has emptied the server
    // address.
    EXPECT_EQ(ReadFile("rates/procent.mal"), "new procent.mal");
    EXPECT_LT(IndexOf("discard rates"), m_log.size());
}

} // namespace
