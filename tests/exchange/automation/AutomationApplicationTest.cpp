// The automation server's three methods in process, with no display: the replies byte for
// byte over a data root holding the simulation company, a copy of its closing, a company without
// closings and a folder without a company file; the lock between objects; the exports.
#include "exchange/AutomationApplication.h"
#include "exchange/AutomationExports.h"

#include "../../platform/os/TempHome.h"

#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/ClosingFile.h"
#include "data/DataHost.h"
#include "data/NewClosing.h"
#include "data/OpenClosing.h"
#include "mainwindow/ClosingExports.h"
#include "mainwindow/SimulationCompany.h"
#include "sie/SieExportWriter.h"
#include "report/ReportCtrl.h"
#include "schedules/framework/ScheduleTree.h"
#include "mainwindow/SieExport.h"
#include "platform/os/RegistryStore.h"
#include "platform/os/SpecialFolders.h"
#include "system/MessageBox.h"
#include "system/Version.h"
#include "system/XMLReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Nothing separates the declaration from the root element, so Head() appends the root directly.
// Replies are compared as whole strings, and an added line break would fail nearly every test
// here.
const std::string kDecl = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>";
const std::string kLocked = "Tovra Ardeno kan bara anropas av ett program i taget.";
const std::string kBad = "Felaktiga inparametrar.";

// The opening that the expected replies share. Program stands in double quotes and Version in
// single ones, as the server writes them. The version is read from GetOwnVersionString, so a new
// version number needs no change in the tests.
std::string Head()
{
    return kDecl + "<QELMArdenoCOM Program=\"Tovra Ardeno\" Version='" +
           std::string(GetOwnVersionString("FileVersion")) + "'>";
}

// The reply of a call that has nothing to deliver: the version answer, the lock refusal and the
// refusal of bad parameters. Info is written as a start and an end tag, not as a self-closing
// element, and ErrorText is present even when empty.
std::string StatusOnly(const std::string& status, const std::string& text)
{
    return Head() + "<Info Status='" + status + "' ErrorText='" + text + "'></Info></QELMArdenoCOM>";
}

// Converts nothing: the literal's bytes are compared with the reply as they stand. The console
// texts further down pass through AnsiToUtf8 instead, because the command-line client and the
// server print UTF-8.
std::string Ansi(const char* literal) { return literal; }

// Answers company form 1 for every test of the fixture, the same code that AutomationCompanyForm
// gives for "AB".
class CLimitedCompanyHost : public CDataHost
{
public:
    int GetCompanyFormCode() const override { return 1; }
};

// Records the company form the export sets on the open closing.
class CFormRecordingOpenHost : public COpenClosingHost
{
public:
    // Appends instead of overwriting, so that a test can tell "never set" (empty list) from "set
    // to some form" and can look at the last value set.
    void SetCompanyForm(int form) override { forms.push_back(form); }
    std::vector<int> forms;
};

// The export library's service as the kinds see it: it writes the file it is asked for, or
// fails without one.
class CRecordingExports : public CClosingExports
{
public:
    bool ExportAuditTransferFile(const CString& path, bool interactive) override
    {
        // The suffix is added only when the flag is true, so a test can prove a silent export by
        // its absence from the recorded call.
        calls.push_back("audit " + std::string(path) + (interactive ? " interactive" : ""));
        return Write(path);
    }
    bool ExportToOtherPrograms(const CString& path) override
    {
        calls.push_back("xml " + std::string(path));
        return Write(path);
    }
    bool OnExportToOtherPrograms(const CString& path) override
    {
        // Recorded under a prefix of its own: if the XML kind went through this entry instead of
        // ExportToOtherPrograms, the check for "xml " would fail.
        calls.push_back("menu " + std::string(path));
        return Write(path);
    }
    // Gives three outcomes from two flags. With writes set, the file is made and the result is
    // true; with writes off, nothing is made and claimSuccess is the result, so true then means a
    // success reported without a file.
    bool Write(const CString& path)
    {
        if (!writes)
            return claimSuccess;
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete before the caller looks for it.
        std::ofstream(std::string(path)) << "export";
        return true;
    }
    bool writes = true;
    bool claimSuccess = false;
    std::vector<std::string> calls;
};

// Gives each test a home and a data root of its own, then calls the server's methods through
// Listing and Export. The root holds 556677-8899 with the closings 2012 and 2013.old, 112233-4455
// with a company file but no closing, and ingetbolag with a closing folder but no company file.
// Tests that should only read end with ExpectUntouched, which compares against the snapshot that
// SetUp takes last.
class Automation : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // The registry test expects this path in the LocalServer32 entry, followed by the server
        // switch.
        SetProgramFilePathForTests(AUTOMATION_PROGRAM);
        // "\x01" stands for "was not set", which keeps that case apart from a variable set to an
        // empty text. The value is copied before unsetenv, since the pointer from getenv need not
        // stay valid afterwards.
        m_savedRuntime = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "\x01";
        unsetenv("XDG_RUNTIME_DIR");
        // Export folders are made below the cache home; pointing it into the test's home lets
        // CacheFolder() predict their full paths and keeps them out of the user's own cache.
        setenv("XDG_CACHE_HOME", Path("cache").c_str(), 1);
        GetMessageBoxContext().silentMode = true;
        m_previousData = SetDataHost(&m_dataHost);
        MakeDir("root");
        // Ends with a slash. The tests append folder names directly, and the listing's Path
        // attribute is expected with the slash too.
        root = Path("root") + "/";
        // A failed ASSERT in SetUp keeps the test body from running, but TearDown still runs, so
        // what was set above is put back.
        ASSERT_TRUE(WriteSimulationCompanyIfMissing(root.c_str()));
        // The copy's folder is named 2013.old but is listed as Directory='2013'. Its data cannot
        // be read for the fiscal year, which gives the listing its warning case.
        fs::copy(root + "556677-8899/2012", root + "556677-8899/2013.old", fs::copy_options::recursive);
        fs::create_directories(root + "112233-4455");
        // A company file alone: the listing leaves the company out because it has no closing.
        fs::copy_file(root + "556677-8899/BOLAG.BIN", root + "112233-4455/BOLAG.BIN");
        fs::create_directories(root + "ingetbolag/2012/bin");
        // The reverse case: a closing folder whose parent has no company file, which the plain
        // listing leaves out as well.
        std::ofstream(root + "ingetbolag/2012/bin/BlkData.bin") << "x";
        RegisterSieWriterService();
        // Taken last, after all the folders are made. A test that changes a "bin" folder itself
        // has to take the snapshot again before it calls ExpectUntouched.
        m_binBefore = BinFiles();
    }

    void TearDown() override
    {
        // The recorder that a test registers is a local of that test and is gone by now, so its
        // registration must not outlive the test.
        GetStartupRegistry().RemoveService<CClosingExports>();
        // The model is emptied while the fixture's data host is still installed; the previous host
        // comes back after that. The host is a member of the fixture, so it must be unhooked
        // before the fixture is destroyed.
        ResetClosingModel();
        SetDataHost(m_previousData);
        ResetMessageBoxContext();
        // The variable is restored only if it was set before; otherwise it stays unset, as it was
        // found.
        if (m_savedRuntime != "\x01")
            setenv("XDG_RUNTIME_DIR", m_savedRuntime.c_str(), 1);
        unsetenv("XDG_CACHE_HOME");
        SetProgramFilePathForTests(nullptr);
        TempHomeTest::TearDown();
    }

    // Every file of every closing's "bin" folder with its bytes.
    std::map<std::string, std::string> BinFiles() const
    {
        // Keyed by full path, so comparing two maps shows a file added or removed as well as one
        // whose bytes changed.
        std::map<std::string, std::string> files;
        // Only files directly inside a folder named "bin" count. A closing's DnLock.dat lies one
        // level up, so the lock file tests check for it separately.
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file() && entry.path().parent_path().filename() == "bin") {
                std::ifstream in(entry.path(), std::ios::binary);
                std::stringstream s;
                s << in.rdbuf();
                files[entry.path().string()] = s.str();
            }
        return files;
    }

    // Checks two things: the files equal the last snapshot, and no closing is left open in the
    // process after the call.
    void ExpectUntouched()
    {
        EXPECT_EQ(BinFiles(), m_binBefore);
        EXPECT_EQ(GetBokfData().m_IsOpen, 0);
    }

    // The attributes are inserted as they are, without escaping. Callers quote values with single
    // quotes, so a value must not contain one.
    static std::string Info(const std::string& attributes) { return "<QELMArdenoCOM><Info " + attributes + "/></QELMArdenoCOM>"; }

    // Makes a new object for each request. The object and its lock are gone when the function
    // returns, so calls in a row do not shut each other out; an object kept alive beside it that
    // has already answered would. The reply is copied to a std::string before that.
    std::string Listing(const std::string& attributes)
    {
        CAutomationApplication app;
        return std::string(app.GetArdenoInfo(Info(attributes).c_str()));
    }

    // Works like Listing, with one object per export. Each successful export also uses up a
    // numbered folder in the cache, so the order of exports in a test decides the paths in the
    // replies.
    std::string Export(const std::string& attributes)
    {
        CAutomationApplication app;
        return std::string(app.DoArdenoExport(Info(attributes).c_str()));
    }

    // The Path attribute of an export reply.
    static std::string ReplyPath(const std::string& reply)
    {
        const size_t start = reply.find("<Info Path='");
        if (start == std::string::npos)
            return std::string();
        // 12 is the length of "<Info Path='", which puts the start at the first character of the
        // value. For "<Info Path='' Status=..." the closing quote is found at once and the result
        // is empty, the same as for a reply with no such attribute.
        const size_t from = start + 12;
        return reply.substr(from, reply.find('\'', from) - from);
    }

    std::string CacheFolder() { return Path("cache") + "/QELM/ComTemp/"; }

    std::string root;
    CLimitedCompanyHost m_dataHost;
    CDataHost* m_previousData = nullptr;
    std::string m_savedRuntime;
    // What ExpectUntouched compares with; protected and not const, because several tests replace
    // it after preparing files of their own.
    std::map<std::string, std::string> m_binBefore;
    CScriptedMessageBoxes m_boxes;
};

TEST_F(Automation, VersionAndTheLockBetweenTwoObjects)
{
    auto first = GetAutomationFactory().CreateObject();
    // The first object answers a call before the second one exists, so it is the holder of the
    // lock from here on.
    EXPECT_EQ(std::string(first->GetArdenoVersion()), StatusOnly("OK", ""));
    auto second = GetAutomationFactory().CreateObject();
    // The count covers living objects, whether or not they hold the lock.
    EXPECT_EQ(GetAutomationFactory().GetObjectCount(), 2);
    const std::string locked = StatusOnly("FEL", kLocked);
    // Two rounds show that a refused call leaves the second object refused, and does not let it
    // slip in on the next try.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(std::string(second->GetArdenoVersion()), locked);
        EXPECT_EQ(std::string(second->GetArdenoInfo(Info("Path='" + root + "'").c_str())), locked);
        // The path 'x' names no closing, yet the answer is the lock text: the lock is tested
        // before the request is looked at.
        EXPECT_EQ(std::string(second->DoArdenoExport(Info("Path='x' Export='SIE'").c_str())), locked);
    }
    // The first keeps answering; once it is released the second takes the lock.
    EXPECT_EQ(std::string(first->GetArdenoVersion()), StatusOnly("OK", ""));
    bool lastReleased = false;
    // The callback captures a local by reference, so it is cleared at the end of the test. It must
    // fire when the count falls to zero, not when the first of the two objects goes.
    GetAutomationFactory().SetLastReleased([&] { lastReleased = true; });
    first.reset();
    EXPECT_FALSE(lastReleased);
    EXPECT_EQ(std::string(second->GetArdenoVersion()), StatusOnly("OK", ""));
    second.reset();
    EXPECT_TRUE(lastReleased);
    GetAutomationFactory().SetLastReleased(nullptr);
}

TEST_F(Automation, TheLockFileIsNeverTruncatedAndALinkIsRefused)
{
    const std::string lock = std::string(GetAutomationLockPath());
    ASSERT_FALSE(lock.empty());
    EXPECT_EQ(lock, Path("config") + "/QELM/DnComLock.dat");
    // The file exists with content before any object opens it; a server that opened it with
    // truncation would empty it.
    std::ofstream(lock) << "bytes";
    {
        CAutomationApplication app;
        // The object lives in its own block so that its lock is released before the test takes the
        // same lock by hand.
        EXPECT_TRUE(app.LockSingleCaller());
    }
    std::ifstream in(lock);
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "bytes");

    // Another process's lock on the file shuts out every object here.
    const int other = open(lock.c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    // flock belongs to the open file description, not to the process. A descriptor opened
    // separately in this process therefore conflicts with the server's just as one in another
    // program would.
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    {
        CAutomationApplication app;
        EXPECT_FALSE(app.LockSingleCaller());
    }
    // Closing the descriptor drops its lock, so the refusal tested next can come only from the
    // link.
    close(other);

    fs::remove(lock);
    const std::string target = Path("elsewhere.txt");
    std::ofstream(target) << "keep";
    fs::create_symlink(target, lock);
    CAutomationApplication app;
    // A lock path that is a symbolic link gives the same answer as a lock held by someone else;
    // the caller gets no separate text for it.
    EXPECT_EQ(std::string(app.GetArdenoVersion()), StatusOnly("FEL", kLocked));
    // The link's target must keep its content: the refusal happens without writing through the
    // link.
    std::ifstream targetIn(target);
    std::string content;
    targetIn >> content;
    EXPECT_EQ(content, "keep");
}

TEST_F(Automation, RefusedRequests)
{
    const std::string bad = StatusOnly("FEL", kBad);
    // The flags say which methods are called with the request and must refuse it. A false flag
    // means only that the method is not tried: a Path alone is a complete listing request but
    // lacks the Export that an export needs, while KundNr without a Path is tried on the listing.
    const struct { const char* request; bool listing; bool exporting; } kCases[] = {
        {"", true, true},
        {"inte xml", true, true},
        {"<QELMArdenoCOM/>", true, true},
        {"<Annan><Info Path='/'/></Annan>", true, true},
        {"<!DOCTYPE QELMArdenoCOM [<!ENTITY e 'x'>]><QELMArdenoCOM><Info Path='&e;' Export='SIE'/></QELMArdenoCOM>", true, true},
        {"<QELMArdenoCOM><Info KundNr='1234'/></QELMArdenoCOM>", true, false},
        {"<QELMArdenoCOM><Info Path='/tmp'/></QELMArdenoCOM>", false, true},
        {"<QELMArdenoCOM><Info Export='SIE'/></QELMArdenoCOM>", false, true},
    };
    for (const auto& c : kCases) {
        // A new object per case: the previous one has left scope, so a refusal here is about the
        // request and not about the lock.
        CAutomationApplication app;
        if (c.listing) {
            EXPECT_EQ(std::string(app.GetArdenoInfo(c.request)), bad) << c.request;
        }
        if (c.exporting) {
            EXPECT_EQ(std::string(app.DoArdenoExport(c.request)), bad) << c.request;
        }
    }
    // A kind that names nothing is refused before the closing is opened.
    EXPECT_EQ(Export("Path='" + root + "556677-8899/2012' Export='FOO'"), bad);
    ExpectUntouched();
}

TEST_F(Automation, ListingWithoutAndWithTheFiscalYears)
{
    // Only the company that has both a company file and closings appears. The two spaces in
    // "<Ardeno  Directory=" belong to the reply's format and are compared like everything else.
    const std::string companies = "<Companies Path='" + root + "'><Company Directory='556677-8899' Name='Testab'>";
    EXPECT_EQ(Listing("Path='" + root + "'"),
              Head() + companies + "<Ardeno  Directory='2012'/><Ardeno  Directory='2013'/></Company></Companies>" +
                  "<Info Status='OK' ErrorText=''></Info></QELMArdenoCOM>");
    ExpectUntouched();

    // With RakenskapsAr the listing has to read each closing. The readable one gets its start and
    // end dates; the copy is still listed but without them, and is counted in the text. One
    // unreadable closing makes the status VARNING, not FEL.
    EXPECT_EQ(Listing("Path='" + root + "' RakenskapsAr='ja'"),
              Head() + companies +
                  "<Ardeno  Directory='2012' RakenskapsArStart='2012-01-01' RakenskapsArSlut='2012-12-31'/>"
                  "<Ardeno  Directory='2013'/></Company></Companies>"
                  "<Info Status='VARNING' ErrorText='" +
                  Ansi("Kan inte komma åt Bokslutsdata i 1 bokslut. Eventuellt används filerna redan av andra användare.") +
                  "'></Info></QELMArdenoCOM>");
    ExpectUntouched();
}

// A request makes nothing it does not ask for: without a Path the listing looks into the data
// folder, and a data folder that is not there stays so.
TEST_F(Automation, AListingWithoutAPathMakesNoFolder)
{
    // Collects the paths of all files and folders in the test's home. Contents are not compared,
    // so this shows what was created or removed, not what was rewritten.
    auto tree = [this] {
        std::set<std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator(Path("")))
            entries.insert(entry.path().string());
        return entries;
    };
    {
        // The lock file every method takes is there before.
        CAutomationApplication app;
        app.GetArdenoVersion();
    }
    const std::set<std::string> before = tree();
    // The folder the listing falls back on when the request has no Path, here below the test's
    // data home.
    const std::string dataFolder = Path("data") + "/QELM/QELMData/Ardeno/";
    // Without this check the comparison of the two trees would prove nothing, since a folder that
    // already existed would be in both.
    ASSERT_FALSE(fs::exists(dataFolder));
    EXPECT_EQ(Listing(""), Head() + "<Companies Path='" + dataFolder + "'></Companies>" +
                               "<Info Status='OK' ErrorText=''></Info></QELMArdenoCOM>");
    EXPECT_EQ(tree(), before);
    ExpectUntouched();
}

TEST_F(Automation, ListingFilters)
{
    const std::string testab = "<Company Directory='556677-8899'";
    // Ten digits find the folder 556677-8899 with or without the hyphen. The third number differs
    // in its last digit and finds nothing, and neither does the company's name, since the filter
    // does not look at names.
    const struct { const char* orgNr; bool listsTestab; } kCases[] = {
        {"5566778899", true}, {"556677-8899", true}, {"5566778890", false}, {"Testab", false}};
    for (const auto& c : kCases) {
        const std::string reply = Listing("Path='" + root + "' OrgNr='" + c.orgNr + "'");
        EXPECT_EQ(reply.find(testab) != std::string::npos, c.listsTestab) << c.orgNr << reply;
        EXPECT_EQ(reply.find("112233-4455"), std::string::npos);
    }
    // An invalid number lists a folder of exactly that name, in any case.
    fs::create_directories(root + "TESTAB");
    // The new folder gets the same company file as 556677-8899, so both carry the same number and
    // name. Only the folder name can then explain why one is listed and the other is not.
    fs::copy_file(root + "556677-8899/BOLAG.BIN", root + "TESTAB/BOLAG.BIN");
    fs::copy(root + "556677-8899/2012", root + "TESTAB/2012", fs::copy_options::recursive);
    const std::string reply = Listing("Path='" + root + "' OrgNr='Testab'");
    EXPECT_NE(reply.find("<Company Directory='TESTAB'"), std::string::npos) << reply;
    EXPECT_EQ(reply.find(testab), std::string::npos) << reply;

    // A path that does not exist lists nothing and is no failure.
    EXPECT_EQ(Listing("Path='" + root + "saknas'"),
              Head() + "<Companies Path='" + root + "saknas/'></Companies><Info Status='OK' ErrorText=''></Info></QELMArdenoCOM>");
}

TEST_F(Automation, ListingByCustomerNumber)
{
    fs::create_directories(root + "1234/ardeno");
    fs::copy(root + "556677-8899/2012", root + "1234/ardeno/2012", fs::copy_options::recursive);
    // The root is passed without its last slash to show that the path is joined correctly either
    // way. The customer number leads to root/1234/ardeno/, and the closings there are listed under
    // the number itself. That folder has no company file, so the company has no Name.
    const std::string reply = Listing("Path='" + root.substr(0, root.size() - 1) + "' KundNr='1234'");
    EXPECT_EQ(reply, Head() + "<Companies Path='" + root + "1234/ardeno/'><Company Directory='1234'>"
                              "<Ardeno  Directory='2012'/></Company></Companies><Info Status='OK' ErrorText=''></Info></QELMArdenoCOM>");
}

// Names of company files are outside text: the reply's attribute escaping keeps them in place.
class CNamedCompanyHost : public CAutomationHost
{
public:
    int OpenClosing(const CString&, bool, CString&, const CString&, bool) override { return 0; }
    CString GetCurrentDataFolder() override { return CString(); }
    void SetCurrentDataFolder(const CString&) override {}
    void SetClientManagerMode(bool) override {}
    std::vector<std::pair<CString, CString>> ListCompanyClosings(const CString&) override
    {
        // Holds the characters with a meaning in XML, both kinds of quotes, a tab, a control
        // character (0x01) that XML 1.0 cannot hold, and letters above 0x7F.
        return {{"bolag", "a&b<c>'d\"\xe9\t\x01\xe5\xe4\xf6"}};
    }
    // Every folder counts as a closing, so the empty bolag/2012 made by the test is enough to have
    // the company listed.
    bool IsClosingFolder(const CString&) override { return true; }
};

TEST_F(Automation, AttributeEscapingKeepsHighCharacters)
{
    fs::create_directories(root + "bolag/2012");
    CNamedCompanyHost host;
    SetAutomationHostForTests(&host);
    const std::string reply = Listing("Path='" + root + "'");
    // The host is a local of the test, so the default is put back right after the call, before
    // anything is checked.
    SetAutomationHostForTests(nullptr);
    // The ampersand, the angle brackets and the single quote are escaped, the last because it
    // delimits the attribute; the double quote can stay. The tab becomes &#x9;, since a parser
    // would otherwise read it as a space. 0x01 is dropped, and the high bytes stay single bytes,
    // as the ISO-8859-1 declaration promises.
    EXPECT_NE(reply.find("Name='a&amp;b&lt;c&gt;&#x27;d\"\xe9&#x9;\xe5\xe4\xf6'"), std::string::npos) << reply;
}

TEST_F(Automation, SieExportInAFreshFolderWhateverTheCase)
{
    const std::string closing = root + "556677-8899/2012";
    for (int n = 0; n < 4; ++n)
        fs::create_directories(CacheFolder() + "QELMArdenoComTemp" + std::to_string(n));
    // Folders 0 to 3 are taken, so the first export gets number 4 and the next two get 5 and 6.
    // Each export takes the next free number and leaves the earlier folders alone.
    int expected = 4;
    for (const char* kind : {"sie", "SIE", "Sie"}) {
        const std::string reply = Export("Path='" + closing + "' Export='" + kind + "'");
        const std::string file = CacheFolder() + "QELMArdenoComTemp" + std::to_string(expected++) + "/ARDCOMSieExport.se";
        EXPECT_EQ(reply, Head() + "<Info Path='" + file + "' Status='OK' ErrorText=''></Info></QELMArdenoCOM>");
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
        // The folder is open to its owner only, mode 0700. The mask keeps the nine permission bits
        // and leaves out the set-id and sticky bits.
        EXPECT_EQ(fs::status(fs::path(file).parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
        // The simulation company's accounts have no field codes: the file names none, and
        // every amount is a number.
        std::ifstream in(file, std::ios::binary);
        // Counted so that an empty or unreadable file cannot pass: the checks in the loop would
        // then never run.
        int accounts = 0;
        for (std::string line; std::getline(in, line);) {
            accounts += line.rfind("#KONTO ", 0) == 0 ? 1 : 0;
            EXPECT_NE(line.rfind("#SRU ", 0), 0u) << line;
            // The search starts at index 1, past the line's own label, and fails a line that has a
            // space followed by # further in.
            EXPECT_EQ(line.find(" #", 1), std::string::npos) << line;
        }
        EXPECT_GT(accounts, 0);
    }
    ExpectUntouched();
    // A name taken by a file is passed over like a folder.
    std::ofstream(CacheFolder() + "QELMArdenoComTemp7") << "x";
    // Numbers 0 to 6 are folders and 7 is now a file, so the export lands in 8. TransSIE uses the
    // same file name as SIE.
    EXPECT_EQ(ReplyPath(Export("Path='" + closing + "' Export='TransSIE'")),
              CacheFolder() + "QELMArdenoComTemp8/ARDCOMSieExport.se");
}

TEST_F(Automation, ExportKindsAndTheirFailures)
{
    const std::string closing = "Path='" + root + "556677-8899/2012' ";
    CRecordingExports exports;
    // Without the export library every kind that needs it answers its failure.
    EXPECT_EQ(Export(closing + "Export='KTR'"),
              Head() + "<Info Path='' Status='FEL' ErrorText='Exporten misslyckades. Fil kunde ej skapas.'></Info></QELMArdenoCOM>");
    // Registered only after the first check, which needs the service to be missing. TearDown
    // removes it again.
    GetStartupRegistry().ReplaceService<CClosingExports>(&exports);
    const struct { const char* kind; const char* file; } kWritten[] = {
        {"KTR", "ARDCOMSRNExport_1.ktr"},
        {"XML", "ARDCOMXMLExport.xml"},
        {"BrRrMall", "ARDCOMBrRrMallExport.mal"},
    };
    for (const auto& c : kWritten) {
        // Only the file name is compared, because the folder's number depends on the exports made
        // before.
        const std::string path = ReplyPath(Export(closing + "Export='" + c.kind + "'"));
        EXPECT_EQ(fs::path(path).filename().string(), c.file) << c.kind;
        EXPECT_TRUE(fs::is_regular_file(path)) << c.kind;
    }
    // Three kinds were exported but only two reached the service: BrRrMall is written without it.
    // The calls come in the order of the table, KTR first and XML second.
    ASSERT_EQ(exports.calls.size(), 2u);
    EXPECT_EQ(exports.calls[0].rfind("audit ", 0), 0u);
    EXPECT_EQ(exports.calls[0].find("interactive"), std::string::npos);
    EXPECT_EQ(exports.calls[1].rfind("xml ", 0), 0u);

    // An export that claims success but leaves no file is a failure, with no path named.
    exports.writes = false;
    // The recorder now returns true without making a file. The server has to look for the file
    // itself before it answers OK.
    exports.claimSuccess = true;
    for (const char* kind : {"KTR", "XML"})
        EXPECT_EQ(Export(closing + "Export='" + kind + "'"),
                  Head() + "<Info Path='' Status='FEL' ErrorText='Exporten misslyckades. Fil kunde ej skapas.'></Info></QELMArdenoCOM>")
            << kind;

    // The closing opened here has no report document: the data file names no path, the RTF
    // export keeps its path beside its own text.
    const std::string noReport = Ansi("Årsredovisningshandlingarna har inte skapats i detta företag ännu.");
    EXPECT_EQ(Export(closing + "Export='ArsRedoData'"),
              Head() + "<Info Path='' Status='FEL' ErrorText='" + noReport + "'></Info></QELMArdenoCOM>");
    // This reply carries a path although the status is FEL, so it is checked in parts and not as a
    // whole string.
    const std::string text = Export(closing + "Export='ArsRedoText'");
    EXPECT_EQ(fs::path(ReplyPath(text)).filename().string(), "ARDCOMArsRedoTextExport.rtf");
    EXPECT_NE(text.find("Status='FEL' ErrorText='" + noReport + "'"), std::string::npos) << text;
    ExpectUntouched();
}

TEST_F(Automation, TheAnnualReportKindsWriteTheClosingsReport)
{
    // The closing with a report document on disk, made from the standard template.
    const std::string folder = root + "556677-8899/2012/";
    {
        CString message;
        // The value 1 is the open's success. The closing is opened here in the test's own process
        // to give it a report document before any export runs.
        ASSERT_EQ(GetAutomationHost().OpenClosing(folder.c_str(), false, message, CString(), false), 1) << message.GetString();
        // Uses the open closing's report control if there is one and makes one otherwise. The
        // template has to be loaded before CreateDataFromTemplate, which builds the data document
        // from it.
        CReportCtrl& report = GetReportCtrl() ? *GetReportCtrl() : RecreateOpenReportCtrl();
        if (!report.GetTemplateDocument()) {
            ASSERT_EQ(report.LoadTemplate(GetReportTemplatePath()), 1);
        }
        report.CreateDataFromTemplate();
        ASSERT_NE(report.GetDataDocument(), nullptr);
        // Saved under the closing's "bin" folder, where a later open of the closing picks it up.
        ASSERT_EQ(report.SaveDataFile(GetBokfData().BuildBinFolderPath("ArDok.bin")), 1);
        // Closes the model so that the exports below open the closing from disk and cannot use the
        // document still in memory.
        ResetClosingModel();
    }
    // The saved document is a new file in "bin", so the old snapshot would no longer match.
    m_binBefore = BinFiles();
    const struct { const char* kind; const char* file; } kCases[] = {
        {"ArsRedoData", "ARDCOMArsRedoDataExport.usr"},
        {"ArsRedoText", "ARDCOMArsRedoTextExport.rtf"},
    };
    for (const auto& c : kCases) {
        const std::string reply = Export("Path='" + folder + "' Export='" + c.kind + "'");
        const std::string path = ReplyPath(reply);
        // The expected text is built from the reply's own path, so this line checks the status and
        // the shape of the reply; the file's name and content are checked below.
        EXPECT_EQ(reply, Head() + "<Info Path='" + path + "' Status='OK' ErrorText=''></Info></QELMArdenoCOM>") << c.kind;
        EXPECT_EQ(fs::path(path).filename().string(), c.file) << reply;
        EXPECT_TRUE(fs::is_regular_file(path) && fs::file_size(path) > 0) << path;
    }
    std::ifstream rtf(ReplyPath(Export("Path='" + folder + "' Export='ArsRedoText'")), std::ios::binary);
    // Starts as five zero bytes, so a file that is missing or too short fails the comparison.
    std::string start(5, '\0');
    rtf.read(start.data(), 5);
    EXPECT_EQ(start, "{\\rtf");
    ExpectUntouched();
}

// The automation server opens a closing through the program's one open sequence: a closing
// saved without its schedule tree (as the guide saves a new one) has the tree once opened, so
// that the exports list its schedules.
TEST_F(Automation, TheOpenBuildsTheScheduleTreeOfAClosingSavedWithoutIt)
{
    const std::string folder = root + "556677-8899/2012/";
    CString message;
    ASSERT_EQ(GetAutomationHost().OpenClosing(folder.c_str(), false, message, CString(), false), 1) << message.GetString();
    // Empties the tree in memory and saves, which leaves a closing on disk without one.
    GetScheduleTree().DeleteAll();
    ASSERT_TRUE(SaveClosingFile());
    ResetClosingModel();
    // Makes sure nothing is left over in memory: the rows counted after the next open can then
    // come only from that open.
    ASSERT_EQ(GetScheduleTree().GetCount(), 0);

    ASSERT_EQ(GetAutomationHost().OpenClosing(folder.c_str(), false, message, CString(), false), 1) << message.GetString();
    EXPECT_GT(GetScheduleTree().GetCount(), 0);
    ResetClosingModel();
}

TEST_F(Automation, FailureRowsOfTheExportKinds)
{
    const std::string closing = "Path='" + root + "556677-8899/2012' ";
    const std::string failed = Head() + "<Info Path='' Status='FEL' ErrorText='";
    // Without the SIE writer the SIE kinds are cancelled.
    GetStartupRegistry().RemoveService<CSieWriterService>();
    for (const char* kind : {"SIE", "TransSIE"})
        EXPECT_EQ(Export(closing + "Export='" + kind + "'"), failed + Ansi("Exporten avbröts") + "'></Info></QELMArdenoCOM>")
            << kind;
    RegisterSieWriterService();
    // No folder for the export: the cache's "QELM" is a file.
    fs::remove_all(Path("cache"));
    fs::create_directories(Path("cache"));
    std::ofstream(Path("cache") + "/QELM") << "x";
    // KTR has no export service in this test, and the closing has no report for ArsRedoData. Both
    // still get the folder's text, so the folder is made before either is asked for.
    for (const char* kind : {"SIE", "BrRrMall", "ArsRedoData", "KTR"})
        EXPECT_EQ(Export(closing + "Export='" + kind + "'"),
                  failed + Ansi("Det gick inte att skapa en temporär katalog.") + "'></Info></QELMArdenoCOM>")
            << kind;
    ExpectUntouched();
}

TEST_F(Automation, ExportOfAClosingThatDoesNotOpen)
{
    // The position found must equal the length of the head: the Info element follows at once, with
    // an empty path and FEL. The error text itself is left open. On disk the folder is called
    // 2013.old, so nothing has just the name 2013.
    EXPECT_EQ(Export("Path='" + root + "556677-8899/2013' Export='SIE'").find("<Info Path='' Status='FEL' ErrorText='"),
              Head().size());
    // A closing held by another program's folder lock: the open's own text, nothing changed.
    std::ofstream(root + "556677-8899/2012/bin/BlkData.bin", std::ios::binary | std::ios::trunc) << "skadad";
    // BlkData.bin has just been overwritten, so the snapshot is taken again: the export must leave
    // the damaged file as it is too.
    m_binBefore = BinFiles();
    const std::string reply = Export("Path='" + root + "556677-8899/2012' Export='SIE'");
    EXPECT_NE(reply.find("Status='FEL'"), std::string::npos) << reply;
    EXPECT_EQ(ReplyPath(reply), "");
    ExpectUntouched();
}

TEST_F(Automation, AClosingHeldByAnotherProgramIsUnreadableAndStaysAsItWas)
{
    const std::string closing = root + "556677-8899/2012/";
    // Takes the closing's folder lock through a descriptor of its own, which conflicts with the
    // server's attempt even within one process.
    const int other = ::open((closing + "DnLock.dat").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    m_binBefore = BinFiles();
    const std::string listing = Listing("Path='" + root + "' RakenskapsAr='JA'");
    EXPECT_NE(listing.find("<Ardeno  Directory='2012'/>"), std::string::npos) << listing;
    // Two closings are counted: 2012, which is held here, and the copy, which cannot be read even
    // without a lock. 2012 is still listed, only without its dates.
    EXPECT_NE(listing.find(Ansi("Kan inte komma åt Bokslutsdata i 2 bokslut.")), std::string::npos) << listing;
    EXPECT_EQ(Export("Path='" + closing + "' Export='SIE'"),
              Head() + "<Info Path='' Status='FEL' ErrorText='" +
                  Ansi("Kan inte komma åt Bokslutsdata. Eventuellt används filerna redan av en annan användare.") +
                  "'></Info></QELMArdenoCOM>");
    ExpectUntouched();
    ::close(other);
}

// The methods read closings and never write them: a folder that holds no closing gets no lock
// file, and the lock file an open made goes again; one that was there before stays as it was.
TEST_F(Automation, TheMethodsLeaveNoLockFileBehind)
{
    // These are the names on disk, so the copy appears as 2013.old and not as the 2013 that the
    // listing shows.
    const std::vector<std::string> closings = {root + "556677-8899/2012/", root + "556677-8899/2013.old/"};
    for (const std::string& closing : closings)
        ASSERT_FALSE(fs::exists(closing + "DnLock.dat")) << closing;
    fs::create_directories(Path("annat"));
    std::ofstream(Path("annat/fil.txt")) << "x";
    const struct
    {
        const char* name;
        std::string folder;
    } kNoClosing[] = {{"a folder of no closing", Path("annat")},
                      {"a company folder", root + "556677-8899"},
                      {"a folder that is not there", Path("saknas")}};
    // The answer says that the folder holds no closing, never that its files are in use.
    for (const auto& c : kNoClosing) {
        const std::string reply = Export("Path='" + c.folder + "' Export='SIE'");
        // The text repeats the folder exactly as it was given, with no slash added.
        EXPECT_EQ(reply, Head() + "<Info Path='' Status='FEL' ErrorText='" + Ansi("Katalogen ") + c.folder +
                             Ansi(" innehåller inget bokslut.") + "'></Info></QELMArdenoCOM>")
            << c.name;
        EXPECT_FALSE(fs::exists(c.folder + "/DnLock.dat")) << c.name;
    }
    // This listing tries to open both closings, also the one that fails, so the check below covers
    // the lock file after a failed open as well as after a successful one.
    EXPECT_NE(Listing("Path='" + root + "' RakenskapsAr='JA'").find("RakenskapsArStart='2012-01-01'"), std::string::npos);
    EXPECT_NE(ReplyPath(Export("Path='" + closings[0] + "' Export='SIE'")), "");
    for (const std::string& closing : closings)
        EXPECT_FALSE(fs::exists(closing + "DnLock.dat")) << closing;
    // A lock file of the program's own use stays, with its bytes.
    std::ofstream(closings[0] + "DnLock.dat") << "egen";
    EXPECT_NE(ReplyPath(Export("Path='" + closings[0] + "' Export='SIE'")), "");
    // Its reply is not looked at; the call is made for its effect on the lock file.
    Listing("Path='" + root + "' RakenskapsAr='JA'");
    std::ifstream kept(closings[0] + "DnLock.dat");
    std::string bytes;
    std::getline(kept, bytes);
    EXPECT_EQ(bytes, "egen");
    ExpectUntouched();
}

TEST_F(Automation, CustomerExportSetsTheCompanyForm)
{
    CFormRecordingOpenHost openHost;
    COpenClosingHost* previous = SetOpenClosingHost(&openHost);
    // Upper and lower case are mixed on purpose, since the case of the type does not matter. An
    // unknown type gives -1, and that value is still passed on to the host.
    const struct { const char* type; int form; } kForms[] = {
        {"stiftelse", 2}, {"AB", 1}, {"hb", 3}, {"Enskild", 4}, {"Annat", -1}};
    for (const auto& c : kForms) {
        // Cleared for each type, so that a form left from the previous round cannot pass for this
        // one.
        openHost.forms.clear();
        Export("Path='" + root + "556677-8899/2012' Export='SIE' KundNr='1234' CompanyType='" + c.type + "'");
        EXPECT_EQ(AutomationCompanyForm(c.type), c.form);
        // Has to stop the test: back() on an empty vector is undefined.
        ASSERT_FALSE(openHost.forms.empty()) << c.type;
        EXPECT_EQ(openHost.forms.back(), c.form) << c.type;
    }
    // The recording host is a local of this test, so the previous one is put back before it goes.
    SetOpenClosingHost(previous);
}

} // namespace

namespace {

CString UserKey(const char* key, const char* value)
{
    HKEY handle = 0;
    CString text;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, key, 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return "<none>";
    if (RegQueryString(handle, value, text) != ERROR_SUCCESS)
        text = "<none>";
    RegCloseKey(handle);
    return text;
}

TEST_F(Automation, RegistryEntriesWrittenAndRemoved)
{
    // The class entries and the type library are registered by separate calls; the single call to
    // UnregisterAutomationServer further down has to remove both.
    ASSERT_TRUE(CAutomationApplication::CAutomationApplicationFactory::UpdateRegistry(true));
    ASSERT_TRUE(RegisterAutomationTypeLib());
    const std::string clsid = "Software\\Classes\\CLSID\\{BC54F22B-D946-4AFE-8969-260D2F4853D3}";
    // The class and the type library have identifiers that differ in one character, BC54F22B and
    // BC54F22C, so a mix-up between the two would show here.
    const struct { std::string key; const char* value; std::string expected; } kKeys[] = {
        {"Software\\Classes\\QELMArdeno.Application\\CLSID", nullptr, "{BC54F22B-D946-4AFE-8969-260D2F4853D3}"},
        {clsid + "\\ProgID", nullptr, "QELMArdeno.Application"},
        {clsid + "\\LocalServer32", nullptr, std::string(AUTOMATION_PROGRAM) + " --automation-server"},
        {clsid + "\\TypeLib", nullptr, "{BC54F22C-D946-4AFE-8969-260D2F4853D3}"},
        {clsid + "\\TypeLib", "Version", "1.0"},
    };
    for (const auto& k : kKeys)
        EXPECT_EQ(std::string(UserKey(k.key.c_str(), k.value)), k.expected) << k.key;
    ASSERT_TRUE(UnregisterAutomationServer());
    for (const auto& k : kKeys)
        EXPECT_EQ(std::string(UserKey(k.key.c_str(), k.value)), "<none>") << k.key;
}

} // namespace

#include "exchange/AutomationServer.h"
#include "platform/text/CodePage.h"

#include <future>
#include <thread>

namespace {

// The server of the process on a thread of its own, on the test's session bus.
class AutomationOnTheBus : public Automation
{
protected:
    void SetUp() override
    {
        // The base goes first: the environment, the data host and the data root must be in place
        // before the server's thread starts using them.
        Automation::SetUp();
        ASSERT_NE(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "run under dbus-run-session";
        // The thread writes to m_serverErr and the future receives the server's exit code. Nothing
        // may change the environment or the hosts from here until the thread has ended.
        m_server = std::async(std::launch::async, [this] { return RunAutomationServer(30, m_serverErr); });
    }
    void TearDown() override
    {
        // The server shares the process's data host and model with the test, so it is waited for
        // before the base takes them down. The future is not valid if SetUp stopped early or the
        // test has already called get().
        if (m_server.valid())
            m_server.wait_for(std::chrono::seconds(30));
        Automation::TearDown();
    }
    // Calls until the server has taken its name (bounded).
    static bool FirstCall(CSessionBusClient& client, std::string& reply)
    {
        std::string error;
        // 3000 tries with 10 ms between them give the server at least 30 seconds to appear on the
        // bus. The call that succeeds also makes this client the holder of the lock.
        for (int i = 0; i < 3000; ++i) {
            if (client.Call(GetAutomationBusAddress(), "GetArdenoVersion", nullptr, reply, error))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Declared before the future, so it is destroyed after it. The destructor of a future from
    // std::async waits for the thread, which keeps the stream alive as long as the server may
    // write to it.
    std::ostringstream m_serverErr;
    std::future<int> m_server;
};

TEST_F(AutomationOnTheBus, MethodsAnswerAsInProcessAndTheServerEndsWithItsLastCaller)
{
    CSessionBusClient first;
    std::string reply, error;
    ASSERT_TRUE(FirstCall(first, reply));
    EXPECT_EQ(reply, StatusOnly("OK", ""));
    const std::string request = Info("Path='" + root + "'");
    ASSERT_TRUE(first.Call(GetAutomationBusAddress(), "GetArdenoInfo", &request, reply, error)) << error;
    EXPECT_NE(reply.find("<Ardeno  Directory='2012'/>"), std::string::npos) << reply;
    // Many calls on one connection answer the same.
    for (int i = 0; i < 50; ++i) {
        std::string again;
        ASSERT_TRUE(first.Call(GetAutomationBusAddress(), "GetArdenoInfo", &request, again, error)) << error;
        ASSERT_EQ(again, reply);
    }

    // Another connection, and the command-line client, meet the lock.
    CSessionBusClient second;
    // The call itself succeeds; the refusal is in the reply's text. The lock is held for the first
    // connection, not for the process that both clients share.
    ASSERT_TRUE(second.Call(GetAutomationBusAddress(), "GetArdenoVersion", nullptr, reply, error)) << error;
    EXPECT_EQ(reply, StatusOnly("FEL", kLocked));
    std::istringstream in(request);
    std::ostringstream out, err;
    // "-" takes the request from the input stream. The exit code is 0 although the reply says FEL,
    // because the code tells only whether an answer arrived.
    EXPECT_EQ(RunAutomationCall({"GetArdenoInfo", "-"}, in, out, err), 0);
    EXPECT_EQ(out.str(), StatusOnly("FEL", kLocked));
    EXPECT_EQ(err.str(), "");

    // A second server finds the name taken.
    std::ostringstream secondErr;
    EXPECT_EQ(RunAutomationServer(30, secondErr), 1);
    // The console's text is UTF-8.
    EXPECT_EQ(secondErr.str(), AnsiToUtf8("Automationsservern körs redan.\n"));

    // The server ends when its callers have gone, so both connections are closed before it is
    // waited for.
    first.Close();
    second.Close();
    // Has to stop the test on a timeout, since get() would then block without a limit.
    ASSERT_EQ(m_server.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(m_server.get(), 0);
    // The lock went with the objects.
    CAutomationApplication next;
    EXPECT_TRUE(next.LockSingleCaller());
}

// The files of the folder that the process holds open (the bus library's own sockets, pipes
// and event descriptors come and go with its worker threads and are no files).
std::multiset<std::string> OpenFilesUnder(const std::string& folder)
{
    // A multiset, so that a file opened twice is counted twice and a leaked second descriptor
    // shows.
    std::multiset<std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd", ec)) {
        std::error_code linkError;
        // A descriptor may be closed by another thread between the listing and this read; the
        // error code lets such an entry be skipped instead of throwing.
        const std::string target = fs::read_symlink(entry.path(), linkError).string();
        if (!linkError && target.rfind(folder, 0) == 0)
            files.insert(target);
    }
    return files;
}

TEST_F(AutomationOnTheBus, ManyCallsAndManyCallersAtOnce)
{
    CSessionBusClient first;
    std::string reply, error;
    ASSERT_TRUE(FirstCall(first, reply));
    const std::string request = Info("Path='" + root + "' RakenskapsAr='JA'");
    std::string expected;
    std::multiset<std::string> afterTen;
    for (int call = 1; call <= 500; ++call) {
        ASSERT_TRUE(first.Call(GetAutomationBusAddress(), "GetArdenoInfo", &request, reply, error)) << error;
        if (call == 1)
            expected = reply;
        ASSERT_EQ(reply, expected) << "call " << call;
        // The open files are noted after ten calls, when the server has settled, and compared
        // after 500. A descriptor lost per call would make the second set larger. The server runs
        // in this process, so its files are in the same list.
        if (call == 10)
            afterTen = OpenFilesUnder(Path(""));
    }
    // Nothing is left open between calls: no descriptor, no closing's folder lock.
    EXPECT_EQ(OpenFilesUnder(Path("")), afterTen);
    // Only the lock file stays open between calls.
    EXPECT_EQ(afterTen, (std::multiset<std::string>{std::string(GetAutomationLockPath())}));
    EXPECT_EQ(GetBokfData().m_IsOpen, 0);
    EXPECT_NE(expected.find("RakenskapsArStart='2012-01-01'"), std::string::npos) << expected;

    // Eight callers at once: only the lock's holder, the first connection, is answered.
    std::vector<std::future<std::pair<int, int>>> callers;
    for (int c = 0; c < 8; ++c)
        callers.push_back(std::async(std::launch::async, [] {
            CSessionBusClient client;
            std::string answer, failure;
            int answered = 0, locked = 0;
            for (int i = 0; i < 10; ++i) {
                // A call that fails on the bus is counted in neither number, so finding exactly
                // ten refusals per client also proves that all ten calls were answered.
                if (!client.Call(GetAutomationBusAddress(), "GetArdenoVersion", nullptr, answer, failure))
                    continue;
                (answer.find("Status='OK'") != std::string::npos ? answered : locked)++;
            }
            return std::make_pair(answered, locked);
        }));
    for (auto& caller : callers) {
        const auto [answered, locked] = caller.get();
        EXPECT_EQ(answered, 0);
        EXPECT_EQ(locked, 10);
    }
    // The holder is still answered after eighty refused calls: the refused objects took nothing
    // from it.
    ASSERT_TRUE(first.Call(GetAutomationBusAddress(), "GetArdenoVersion", nullptr, reply, error)) << error;
    EXPECT_EQ(reply, StatusOnly("OK", ""));
    first.Close();
    ASSERT_EQ(m_server.wait_for(std::chrono::seconds(30)), std::future_status::ready);
}

// The client's trace log lies in the test's own home.
class AutomationCall : public TempHomeTest
{
};

TEST_F(AutomationCall, WrongCommandLinesAndNoBus)
{
    // In order: no method, an unknown method, a method that takes no request given one, two
    // requests where one is allowed, and a request file that does not exist. They all end with
    // code 3, the usage text on the error stream and nothing on the output.
    const struct { std::vector<std::string> args; } kWrong[] = {
        {{}}, {{"Okand"}}, {{"GetArdenoVersion", "fil"}}, {{"GetArdenoInfo", "a", "b"}}, {{"GetArdenoInfo", "/saknas/fil"}}};
    for (const auto& c : kWrong) {
        std::istringstream in;
        std::ostringstream out, err;
        EXPECT_EQ(RunAutomationCall(c.args, in, out, err), 3);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str().rfind(AnsiToUtf8("Användning: ardeno --automation-call"), 0), 0u) << err.str();
    }
    const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied before the variable is changed, since setenv may invalidate the pointer from getenv.
    const std::string keep = saved ? saved : "";
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    std::istringstream in;
    std::ostringstream out, err;
    // Code 2 means that the command line was right but no server could be reached, which a calling
    // script can tell from the 3 of a wrong command line.
    EXPECT_EQ(RunAutomationCall({"GetArdenoVersion"}, in, out, err), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), AnsiToUtf8("Kan inte nå automationsservern.\n"));
    setenv("DBUS_SESSION_BUS_ADDRESS", keep.c_str(), 1);
}

} // namespace
