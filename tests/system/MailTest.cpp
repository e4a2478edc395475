// The hand-over of mail to xdg-email, with the process starter recording the argument vector
// and a stand-in xdg-email on PATH.

#include "system/Mail.h"

#include "../platform/os/TempHome.h"
#include "platform/os/FileSystem.h"
#include "platform/os/ShellLaunch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Argv = std::vector<std::string>;

class MailTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ResetMailContext();
        const char* path = std::getenv("PATH");
        m_oldPath = path ? path : "";
        MakeDir("bin");
        WriteFile("bin/xdg-email", "#!/bin/sh\nexit 0\n");
        chmod(Path("bin/xdg-email").c_str(), 0755);
        // PATH is replaced, not extended, so that an xdg-email installed on the machine cannot be
        // found.
        setenv("PATH", Path("bin").c_str(), 1);
        // The lambda holds this fixture's address, so TearDown has to take it out before the
        // fixture is gone.
        SetProcessStarterForTesting([this](const Argv& argv) {
            m_started.push_back(argv);
            return m_startResult;
        });
    }
    void TearDown() override
    {
        SetProcessStarterForTesting(nullptr);
        setenv("PATH", m_oldPath.c_str(), 1);
        ResetMailContext();
        TempHomeTest::TearDown();
    }
    // Joins the six fields of a request with \x01, in the order to, cc, bcc, subject, text, files.
    static CString Request(const char* to, const char* cc, const char* bcc, const char* subject, const char* text,
                           const CString& files)
    {
        // The leading CString makes each + a string concatenation; two plain char pointers cannot
        // be added.
        return CString(to) + "\x01" + cc + "\x01" + bcc + "\x01" + subject + "\x01" + text + "\x01" + files;
    }

    std::vector<Argv> m_started;
    int m_startResult = 0;
    std::string m_oldPath;
};

TEST_F(MailTest, RecipientListsLeaveOutEmptyEntriesAndKeepTheirClasses)
{
    EXPECT_EQ(SendMapiMail(Request("a@x.se,,b@y.se,", "c@z.se", "d@w.se", "Ämne", "Hej", "")), 0);
    ASSERT_EQ(m_started.size(), 1u);
    const Argv expected = {"xdg-email", "--utf8", "--cc", "c@z.se", "--bcc", "d@w.se", "--subject", "\xC3\x84mne",
                           "--body", "Hej", "a@x.se", "b@y.se"};
    EXPECT_EQ(m_started[0], expected);
}

TEST_F(MailTest, OnlyExistingAttachmentsAreHandedOver)
{
    WriteFile("backup.PBU", "data");
    // Files within the last field are parted by \x02. The missing one is dropped and the mail
    // still goes out with result 0.
    const CString files = CString(Path("backup.PBU").c_str()) + "\x02" + Path("missing.PBU").c_str();
    EXPECT_EQ(SendMapiMail(Request("a@x.se", "", "", "", "", files)), 0);
    ASSERT_EQ(m_started.size(), 1u);
    const Argv expected = {"xdg-email", "--utf8", "--attach", Path("backup.PBU"), "a@x.se"};
    EXPECT_EQ(m_started[0], expected);
}

TEST_F(MailTest, AnEmptyRequestStillOpensTheComposeWindow)
{
    EXPECT_EQ(SendMapiMail(""), 0);
    // Five separators make six empty fields, which must give the same bare command as the empty
    // string.
    EXPECT_EQ(SendMapiMail("\x01\x01\x01\x01\x01"), 0);
    ASSERT_EQ(m_started.size(), 2u);
    EXPECT_EQ(m_started[0], (Argv{"xdg-email", "--utf8"}));
    EXPECT_EQ(m_started[1], (Argv{"xdg-email", "--utf8"}));
}

TEST_F(MailTest, WithoutXdgEmailOrAFailedStartTheResultIsTwo)
{
    setenv("PATH", Path("tmp").c_str(), 1);
    EXPECT_FALSE(IsMapiAvailable());
    EXPECT_EQ(SendMapiMail(Request("a@x.se", "", "", "", "", "")), 2);
    EXPECT_TRUE(m_started.empty());

    setenv("PATH", Path("bin").c_str(), 1);
    EXPECT_TRUE(IsMapiAvailable());
    // The script is found now, so the starter is called and records the arguments, but its
    // non-zero result turns into 2.
    m_startResult = ENOENT;
    EXPECT_EQ(SendMapiMail(Request("a@x.se", "", "", "", "", "")), 2);
    // A recipient that would read as an option is refused, not passed on.
    m_startResult = 0;
    EXPECT_EQ(SendMapiMail(Request("--help", "", "", "", "", "")), 2);
    // The one entry is from the ENOENT start; the "--help" request never reached the starter.
    EXPECT_EQ(m_started.size(), 1u);
}

TEST_F(MailTest, ARequestWhileXdgEmailRunsAnswersEightAndTheFolderIsKept)
{
    MakeDir("work");
    ASSERT_TRUE(SetCurrentDirectory(Path("work").c_str()));
    const CString before = GetCurrentDirectory();
    int nested = -1;
    SetProcessStarterForTesting([&](const Argv& argv) {
        m_started.push_back(argv);
        // The mail program changes the folder and, while it runs, another request comes.
        SetCurrentDirectory(Path("tmp").c_str());
        // The value -1 means no nested request was made yet. It is 8 when SendMapiMailTo runs
        // below, so that mail does not nest another.
        if (nested == -1)
            nested = SendMapiMail(Request("b@y.se", "", "", "", "", ""));
        return 0;
    });
    EXPECT_EQ(SendMapiMail(Request("a@x.se", "", "", "", "", "")), 0);
    EXPECT_EQ(nested, 8);
    EXPECT_EQ(m_started.size(), 1u);
    // The starter left the process in "tmp", so SendMapiMail itself must have gone back to "work".
    EXPECT_EQ(GetCurrentDirectory(), before);
    // Once it has ended, the next request is handed over again.
    EXPECT_EQ(SendMapiMailTo("c@z.se", "Text"), 0);
    ASSERT_EQ(m_started.size(), 2u);
    EXPECT_EQ(m_started[1], (Argv{"xdg-email", "--utf8", "--body", "Text", "c@z.se"}));
}

} // namespace
