/*
 * Checks how files, programs and folders are opened, how registered programs are found and how
 * windows are matched by title, without starting any program. The fixture puts in a starter that
 * records each argument list and reports success, and points the registry at files in the
 * temporary home. A case calls the function and then compares m_started and the message boxes with
 * what should have happened. The hooks are set through free functions and refer to the fixture or
 * to locals of a case, so TearDown must take them out again.
 */
#include "system/MessageBox.h"
#include "system/OpenFolder.h"
#include "system/Shell.h"

#include "platform/os/RegistryStore.h"
#include "platform/os/ShellLaunch.h"

#include "../platform/os/TempHome.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

class ShellTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        // The base goes first, since WriteFile and Path below work in the folder it prepares.
        // TearDown runs in the opposite order.
        TempHomeTest::SetUp();
        SetProcessStarterForTesting([this](const std::vector<std::string>& argv) {
            m_started.push_back(argv);
            return 0;
        });
        // A lookup goes in two steps: the key of the extension names a class, as ".txt" gives
        // "txtfile", and the class's shell\open\command key holds the command. "@" is the default
        // value of a key. Backslashes are doubled in values but single in key names, so the
        // "WINWORD.EXE" path is read with single ones.
        WriteFile("machine.ini",
                  "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\calc.exe]\n"
                  "Path=s:/opt/calc\n"
                  "[HKEY_LOCAL_MACHINE\\Software\\Classes\\.txt]\n@=s:txtfile\n"
                  "[HKEY_LOCAL_MACHINE\\Software\\Classes\\txtfile\\shell\\open\\command]\n"
                  "@=s:/opt/my-editor/bin/edit -n %1\n"
                  "[HKEY_LOCAL_MACHINE\\Software\\Classes\\.doc]\n@=s:docfile\n"
                  "[HKEY_LOCAL_MACHINE\\Software\\Classes\\docfile\\shell\\open\\command]\n"
                  "@=s:\"C:\\\\Program Files\\\\Office\\\\WINWORD.EXE\" /n \"%1\"\n"
                  "[HKEY_LOCAL_MACHINE\\Software\\Classes\\.ods]\n@=s:calcfile\n"
                  "[HKEY_LOCAL_MACHINE\\Software\\Classes\\calcfile\\shell\\open\\command]\n"
                  "@=s:\"/opt/Office Suite/calc\" \"-o\" \"%1\"\n");
        // "user.ini" is only named here, not written, so the registrations the cases find come
        // from "machine.ini".
        SetRegistryFilesForTesting(Path("user.ini").c_str(), Path("machine.ini").c_str());
    }
    void TearDown() override
    {
        // The starter holds a pointer to this fixture, which is destroyed after the test; a later
        // start through it would write into freed memory.
        SetProcessStarterForTesting(nullptr);
        SetRegistryFilesForTesting(nullptr, nullptr);
        SetOpenFolderPoster(nullptr);
        TempHomeTest::TearDown();
    }
    // One entry for each start, with the program first and its arguments after it.
    std::vector<std::vector<std::string>> m_started;
    CScriptedMessageBoxes m_boxes;
};

TEST_F(ShellTest, OpenAndExecute)
{
    WriteFile("doc.pdf", "%PDF");
    EXPECT_TRUE(ShellOpen(Path("doc.pdf").c_str()));
    EXPECT_FALSE(ShellOpen(Path("missing.pdf").c_str()));
    // A single entry: the missing file was refused before anything was handed to the starter.
    EXPECT_EQ(m_started, (std::vector<std::vector<std::string>>{{"xdg-open", Path("doc.pdf")}}));

    WriteFile("tool", "#!/bin/sh\n");
    // With the executable bit the file is started itself. "doc.pdf" has none, so it goes to
    // "xdg-open" and its parameters are dropped.
    chmod(Path("tool").c_str(), 0755);
    m_started.clear();
    // Quotes group "two words" into one argument and are removed. ";rm" arrives as plain text,
    // because no shell reads the line. As with the Windows function, a result above 32 means
    // success.
    EXPECT_GT(ShellExecuteOpen(nullptr, Path("tool").c_str(), "-a \"two words\" ;rm", nullptr, SW_SHOWNORMAL), 32);
    EXPECT_GT(ShellExecuteOpen(nullptr, Path("doc.pdf").c_str(), "-ignored", nullptr, SW_SHOWNORMAL), 32);
    EXPECT_EQ(m_started, (std::vector<std::vector<std::string>>{{Path("tool"), "-a", "two words", ";rm"},
                                                                {"xdg-open", Path("doc.pdf")}}));

    // A program named without a folder is the file that was checked, never one found on PATH.
    ASSERT_EQ(chdir(Path("").c_str()), 0);
    m_started.clear();
    EXPECT_GT(ShellExecuteOpen(nullptr, "tool", "-a", nullptr, SW_SHOWNORMAL), 32);
    EXPECT_EQ(m_started, (std::vector<std::vector<std::string>>{{Path("tool"), "-a"}}));
}

TEST_F(ShellTest, RegisteredPrograms)
{
    // The registered "Path" value is a folder; the program name is added to it with a slash.
    EXPECT_EQ(GetRegisteredAppPath("calc.exe"), CString("/opt/calc/calc.exe"));
    EXPECT_EQ(GetRegisteredAppPath("none.exe"), CString(""));

    char out[260];
    // The extension may come with or without its dot and in any case; all three forms lead to the
    // ".txt" key.
    for (const char* ext : {".txt", "txt", ".TXT"}) {
        ASSERT_TRUE(GetAssociatedCommand(ext, out, sizeof out, false, nullptr, false)) << ext;
        // The registered command is "/opt/my-editor/bin/edit -n %1"; the switch and what follows
        // it are cut off.
        EXPECT_STREQ(out, "/opt/my-editor/bin/edit") << ext;
    }
    ASSERT_TRUE(GetAssociatedCommand("doc", out, sizeof out, true, ".EXE", true));
    // Here the text ends after ".EXE", so "/n" and "%1" are gone, and the quotes around the path
    // are removed.
    EXPECT_STREQ(out, "C:\\Program Files\\Office\\WINWORD.EXE");
    // A quoted program path of this system begins with "/" and is no switch.
    ASSERT_TRUE(GetAssociatedCommand("ods", out, sizeof out, false, nullptr, false));
    // The last argument decides about the quotes: false keeps them, as here, and true removes
    // them, as in the next call.
    EXPECT_STREQ(out, "\"/opt/Office Suite/calc\"");
    ASSERT_TRUE(GetAssociatedCommand("ods", out, sizeof out, false, nullptr, true));
    EXPECT_STREQ(out, "/opt/Office Suite/calc");
    EXPECT_FALSE(GetAssociatedCommand("txt", out, sizeof out, true, ".EXE", false)); // no ".EXE" in it
    EXPECT_FALSE(GetAssociatedCommand(".xyz", out, sizeof out, false, nullptr, false));
    // A failed lookup empties the buffer, so an answer from an earlier call cannot be taken for a
    // new one.
    EXPECT_STREQ(out, "");
    EXPECT_FALSE(GetAssociatedCommand("", out, sizeof out, false, nullptr, false));
}

TEST_F(ShellTest, OpenFolderWindow)
{
    MakeDir("Data");
    EXPECT_TRUE(OpenFolderWindow((Path("Data") + "/").c_str(), true, false));
    EXPECT_EQ(m_started.size(), 1u);
    EXPECT_TRUE(m_boxes.Shown().empty());

    EXPECT_FALSE(OpenFolderWindow(Path("Missing").c_str(), true, false));
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.LastText(), CString(("Det gick inte att \xF6ppna filen '" + Path("Missing") + "'").c_str()));
    // The second argument asks for a message on failure. With false the call still fails, but the
    // count of boxes stays at 1.
    EXPECT_FALSE(OpenFolderWindow(Path("Missing").c_str(), false, false));
    EXPECT_EQ(m_boxes.Shown().size(), 1u);

    // Through the main window: only posted, opened when the window handles it.
    std::vector<std::pair<std::string, bool>> posted;
    SetOpenFolderPoster([&](const char* folder, bool report) { posted.emplace_back(folder, report); });
    m_started.clear();
    // The third argument sends the request to the poster. True only means that it was posted: the
    // folder is kept in PendingFolderToOpen and nothing has been started.
    EXPECT_TRUE(OpenFolderWindow(Path("Data").c_str(), true, true));
    EXPECT_EQ(posted, (std::vector<std::pair<std::string, bool>>{{Path("Data"), true}}));
    EXPECT_EQ(PendingFolderToOpen, CString(Path("Data").c_str()));
    EXPECT_TRUE(m_started.empty());
}

TEST(WindowTitleTest, MatchingRules)
{
    const struct {
        const char* title;
        const char* className;
        const char* text;
        bool includeExplorer;
        bool found;
    } cases[] = {
        {"Tovra Fennick - Kunder", "Afx:400000", "TOVRA", false, true},  // case does not matter
        {"C:\\Data\\Sub", "CabinetWClass", "c:\\data", false, false}, // file manager skipped
        {"C:\\Data\\Sub", "CabinetWClass", "c:\\data", true, true},
        {"", "Afx:400000", "", false, false},                          // empty titles never
        {"Anything", "Afx:400000", "", false, true},                   // empty text is everywhere
        {"Other", "Afx:400000", "tovra", false, false},
    };
    for (const auto& c : cases) {
        // Only the address matters: it serves as a window handle that no other window can have.
        int handle = 0;
        WindowTitleInfo window{&handle, c.title, c.className};
        TitleWindowSearch search;
        search.text = c.text;
        search.includeExplorer = c.includeExplorer;
        // The function answers like a Windows enumeration callback: true means go on to the next
        // window, false means stop. A match therefore returns false and leaves the handle in
        // search.found.
        EXPECT_EQ(MatchWindowByTitle(window, &search), !c.found) << c.title << " / " << c.text;
        EXPECT_EQ(search.found == &handle, c.found) << c.title;
    }
    EXPECT_FALSE(IsWindowWithTitleOpen("Tovra"));
    // Empty text matches every window that has a title, as the table shows, so a null result here
    // means that there was no such window to look at.
    EXPECT_EQ(FindWindowByTitle("", true), nullptr);
}

} // namespace
