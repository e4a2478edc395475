/*
 * Checks how targets and mails are handed to desktop programs, how a detached program is started,
 * and where the special folders lie. The launch tests swap the process starter for one that
 * records argument vectors, so they compare what would be run without running it. The detached
 * start is tested with a real shell and redirected output. The folder tests depend on the
 * environment that the temporary home sets up, and on a user-dirs.dirs file written midway.
 */
#include "platform/os/ShellLaunch.h"
#include "platform/os/SpecialFolders.h"
#include "platform/os/XdgFolders.h"

#include "TempHome.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

class ShellLaunchTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // The starter captures this, so TearDown must take it out before the fixture goes away.
        SetProcessStarterForTesting([this](const std::vector<std::string>& argv) {
            m_started.push_back(argv);
            return m_answer;
        });
    }
    void TearDown() override
    {
        SetProcessStarterForTesting(nullptr);
        TempHomeTest::TearDown();
    }
    std::vector<std::vector<std::string>> m_started;
    // What the recording starter returns: 0 for a start that worked, otherwise an errno value.
    int m_answer = 0;
};

TEST_F(ShellLaunchTest, OpensWithAnArgumentVector)
{
    MakeDir("Docs");
    WriteFile("Docs/a b;$(rm -rf x).txt", "x");
    const struct {
        std::string target;
        int result;
        // Empty means that no program may be started at all.
        std::vector<std::string> argv;
    } cases[] = {
        // A name full of shell characters stays one argument.
        {Path("docs/A B;$(rm -rf x).TXT"), kShellLaunchOk, {"xdg-open", Path("Docs/a b;$(rm -rf x).txt")}},
        {Path("Docs"), kShellLaunchOk, {"xdg-open", Path("Docs")}},
        {"https://example.se/?a=1&b=2", kShellLaunchOk, {"xdg-open", "https://example.se/?a=1&b=2"}},
        {"www.example.se", kShellLaunchOk, {"xdg-open", "http://www.example.se"}},
        {"MAILTO:a@example.se", kShellLaunchOk, {"xdg-open", "MAILTO:a@example.se"}},
        {"file:///tmp/hjälp.html", kShellLaunchOk, {"xdg-open", "file:///tmp/hj\xC3\xA4lp.html"}},
        // Links only with an approved scheme, as they stand: never another program's scheme,
        // never a link text taken for a path.
        {"javascript:alert(1)", SE_ERR_NOASSOC, {}},
        {"smb://server/share", SE_ERR_NOASSOC, {}},
        {" https://example.se", SE_ERR_NOASSOC, {}},
        {"\thttps://example.se", SE_ERR_NOASSOC, {}},
        {"https://example.se/\n--help", SE_ERR_NOASSOC, {}},
        {"https://", SE_ERR_NOASSOC, {}},
        {Path("Docs/missing.txt"), SE_ERR_FNF, {}},
        {Path("none/missing.txt"), SE_ERR_PNF, {}},
        {"C:\\Data\\x.txt", SE_ERR_PNF, {}},
    };
    // The missing paths show which error applies: Docs exists, so Docs/missing.txt is a missing
    // file, while "none" does not, so none/missing.txt is a missing path.
    for (const auto& c : cases) {
        // Recordings pile up across calls; without this a refused target would seem to have
        // started the program of an earlier case.
        m_started.clear();
        EXPECT_EQ(ShellOpenTarget(c.target.c_str()), c.result) << c.target;
        if (c.argv.empty())
            EXPECT_TRUE(m_started.empty()) << c.target;
        else
            EXPECT_EQ(m_started, std::vector<std::vector<std::string>>{c.argv}) << c.target;
    }
    m_answer = 2; // ENOENT: no xdg-open on the machine
    EXPECT_EQ(ShellOpenTarget("https://example.se"), SE_ERR_NOASSOC);
}

TEST_F(ShellLaunchTest, MailHandOver)
{
    // Lower case on disk but attached as BILAGA.PDF: the argument must carry the name as the disk
    // has it.
    WriteFile("bilaga.pdf", "%PDF");
    MailHandOver mail;
    mail.to = {"revisor@example.se"};
    mail.subject = "Bokslut \xE5r 2013"; // cp1252 "år"
    mail.body = "Hej";
    mail.attachments = {CString(Path("BILAGA.PDF"))};
    ASSERT_EQ(ShellComposeMail(mail), kShellLaunchOk);
    ASSERT_EQ(m_started.size(), 1u);
    // The byte E5 becomes C3 A5, since --utf8 promises UTF-8 arguments. The recipient stands last,
    // after the options.
    EXPECT_EQ(m_started[0], (std::vector<std::string>{"xdg-email", "--utf8", "--subject", "Bokslut \xC3\xA5r 2013", "--body",
                                                       "Hej", "--attach", Path("bilaga.pdf"), "revisor@example.se"}));

    // A recipient that starts with a dash would be read as an option and attach a file, so it has
    // to be refused.
    mail.to = {"--attach=/etc/passwd"};
    EXPECT_NE(ShellComposeMail(mail), kShellLaunchOk);
    mail.to = {"a@example.se"};
    mail.attachments = {CString(Path("none.pdf"))};
    EXPECT_EQ(ShellComposeMail(mail), SE_ERR_FNF);
    // Still the one start from the first mail: both refusals came before anything was run.
    EXPECT_EQ(m_started.size(), 1u);
}

class StartedProgramTest : public TempHomeTest
{
};

// A started program (a launcher that lists every browser it tries) prints nothing on the
// program's own terminal: its output goes nowhere, and it still runs to its end.
TEST_F(StartedProgramTest, ItsOutputStaysOffTheTerminal)
{
    const std::string done = Path("done");
    const std::string captured = Path("terminal");
    // Text still in the stdio buffers would otherwise land in the captured file after dup2 and
    // look like output of the started program.
    fflush(stdout);
    fflush(stderr);
    const int savedOut = dup(1);
    const int savedErr = dup(2);
    const int terminal = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(terminal, 0);
    dup2(terminal, 1);
    dup2(terminal, 2);
    // The script writes to both streams and touches the marker last, so the marker proves it got
    // past both writes. "$0" is the argument after the script, here the marker's path.
    const int rc = StartDetachedProcess({"sh", "-c", "echo ut; echo fel >&2; touch \"$0\"", done});
    bool ended = false;
    // A return code of 0 does not tell that the program has ended, so the marker is polled: 200
    // times 50 ms is 10 s.
    for (int i = 0; i < 200 && !ended; ++i) {
        ended = access(done.c_str(), F_OK) == 0;
        if (!ended)
            usleep(50 * 1000);
    }
    // Put back before the checks, so that a failure message reaches the real output and not the
    // captured file.
    dup2(savedOut, 1);
    dup2(savedErr, 2);
    close(savedOut);
    close(savedErr);
    close(terminal);
    EXPECT_EQ(rc, 0);
    ASSERT_TRUE(ended) << "the started program did not end within 10 s";
    EXPECT_EQ(ReadFile("terminal"), "");
}

TEST(AddressTextTest, SchemesAndDrives)
{
    // A colon alone does not make an address: "C:\x" has a single letter before it and is a drive.
    // "file:/tmp" counts even with one slash.
    const struct {
        const char* text;
        bool address;
    } cases[] = {
        {"https://x.se", true}, {"mailto:a@b.se", true}, {"WWW.x.se", true}, {"file:/tmp", true},
        {"C:\\x", false},       {"/home/u/x.txt", false}, {"x.txt", false},  {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAddressText(c.text), c.address) << c.text;
}

class SpecialFoldersTest : public TempHomeTest
{
};

TEST_F(SpecialFoldersTest, XdgFolders)
{
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_APPDATA), CString(Path("data")));
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_COMMON_APPDATA), CString(Path("data")));
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_PERSONAL), CString(Path(""))); // not configured: home
    EXPECT_TRUE(GetSpecialFolderPath(CSIDL_CDBURN_AREA).IsEmpty());

    MakeDir("config");
    // Personal was already asked for above, so its new answer shows that the file is looked at
    // again. $HOME is expanded and the closing slash of "/srv/bilder/" dropped.
    WriteFile("config/user-dirs.dirs", "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Dokument\"\nXDG_PICTURES_DIR=\"/srv/bilder/\"\n");
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_PERSONAL), CString(Path("Dokument")));
    EXPECT_EQ(GetSpecialFolderDisplayName(CSIDL_PERSONAL), CString("Dokument"));
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_MYPICTURES), CString("/srv/bilder"));

    EXPECT_FALSE(GetProgramFolder().IsEmpty());
    EXPECT_TRUE(GetWindowsFolder().IsEmpty());
}

TEST_F(SpecialFoldersTest, PrivateTempFolderIsFreshAndPrivate)
{
    // The folder is remembered for the whole process, so one made earlier under another TMPDIR has
    // to be forgotten first.
    ResetPrivateTempFolderForTesting();
    const CString temp = GetPrivateTempFolder();
    ASSERT_FALSE(temp.IsEmpty());
    // Only the start of the path is fixed; the rest of the name varies.
    EXPECT_EQ(temp.Left(static_cast<int>(Path("tmp/ardeno-").size())), CString(Path("tmp/ardeno-")));
    struct stat st;
    ASSERT_EQ(stat(temp, &st), 0);
    // The mask leaves the permission bits: full rights for the owner, none for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(GetPrivateTempFolder(), temp);

    // Made again when it disappears.
    rmdir(temp);
    EXPECT_FALSE(GetPrivateTempFolder().IsEmpty());
    ResetPrivateTempFolderForTesting();
    EXPECT_NE(stat(temp, &st), 0);
}

} // namespace
