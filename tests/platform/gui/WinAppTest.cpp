// The application object's own services: its profile in the settings file, the recent-file
// list, the command-line switches and the filter every key passes first.

#include "platform/gui/RecentFileList.h"

#include "../os/TempHome.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Frame.h"
#include "platform/gui/SystemInfo.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keeps what each of the two key stages saw, so that a test can tell a key stopped by the filter
// from one that went on. Both overrides note wParam, the key code of WM_KEYDOWN, before they
// answer.
class CFilterApp : public CWinApp
{
public:
    std::vector<UINT> filtered;
    std::vector<UINT> translated;
    // No test sends key code 0, so the filter lets everything through until a test sets this.
    UINT swallow = 0;
    BOOL ProcessMessageFilter(int code, MSG* msg) override
    {
        (void)code;
        filtered.push_back(static_cast<UINT>(msg->wParam));
        // TRUE means the message is dealt with: PreTranslateMessage is then not called for it.
        return msg->wParam == swallow ? TRUE : FALSE;
    }
    BOOL PreTranslateMessage(MSG* msg) override
    {
        translated.push_back(static_cast<UINT>(msg->wParam));
        return FALSE;
    }
};

class WinApp : public TempHomeTest
{
};

} // namespace

TEST_F(WinApp, TheProfileIsTheSettingsFile)
{
    CWinApp app;
    app.m_pszProfileName = Path("ARDENO.INI").c_str();
    // Nothing has been written yet, so the default passed in comes back.
    EXPECT_EQ(app.GetProfileInt("QELM Ardeno", "MaxMRU", 4), 4);
    EXPECT_TRUE(app.WriteProfileInt("QELM Ardeno", "MaxMRU", 7));
    EXPECT_TRUE(app.WriteProfileString("QELM Ardeno", "Signatur", "EK"));
    EXPECT_EQ(app.GetProfileInt("QELM Ardeno", "MaxMRU", 4), 7);
    // Section and entry are found whatever their case, though both were written with capitals.
    EXPECT_EQ(std::string(app.GetProfileString("qelm ardeno", "signatur")), "EK");
    // A null value removes the entry.
    EXPECT_TRUE(app.WriteProfileString("QELM Ardeno", "Signatur", nullptr));
    // The default "-" tells a removed entry from one that is merely empty.
    EXPECT_EQ(std::string(app.GetProfileString("QELM Ardeno", "Signatur", "-")), "-");
    EXPECT_NE(ReadFile("ARDENO.INI").find("MaxMRU=7"), std::string::npos);

    // The recent files: newest first, a name again moves to the front, at most the size.
    WriteFile("ARDENO.INI", "[Recent File List]\r\nFile1=/a\r\nFile2=/b\r\n");
    app.LoadStdProfileSettings(3);
    ASSERT_NE(app.m_pRecentFileList, nullptr);
    EXPECT_EQ(app.m_pRecentFileList->GetCount(), 2);
    app.AddToRecentFileList("/c");
    // "/A" counts as the "/a" already listed and takes its place with the new spelling. From /a,
    // /b the list becomes /c, /a, /b, then /A, /c, /b, and "/d" pushes /b out past the size of 3.
    app.AddToRecentFileList("/A");
    app.AddToRecentFileList("/d");
    ASSERT_EQ(app.m_pRecentFileList->GetCount(), 3);
    EXPECT_EQ(std::string((*app.m_pRecentFileList)[0]), "/d");
    EXPECT_EQ(std::string((*app.m_pRecentFileList)[1]), "/A");
    EXPECT_EQ(std::string((*app.m_pRecentFileList)[2]), "/c");
    app.SaveStdProfileSettings();
    EXPECT_NE(ReadFile("ARDENO.INI").find("File1=/d\r\nFile2=/A\r\nFile3=/c\r\n"), std::string::npos);
    // A size of 0 means no list at all, so the pointer must be tested before use.
    app.LoadStdProfileSettings(0);
    EXPECT_EQ(app.m_pRecentFileList, nullptr);
}

TEST(CommandLine, SwitchesOfTheStart)
{
    // Switches begin with "-" or "/" and match in any case. A quoted path keeps its spaces and
    // loses its quotes, and the unknown switch "-sim" is passed over, so "/x" is still taken as
    // the file.
    struct Case
    {
        const char* line;
        bool embedded, automated;
        int shell;
        const char* file;
    } cases[] = {
        {"", false, false, CCommandLineInfo::FileNew, ""},
        {"-Embedding", true, false, CCommandLineInfo::FileNothing, ""},
        {"/automation", false, true, CCommandLineInfo::FileNothing, ""},
        {"/Unregserver", false, false, CCommandLineInfo::AppUnregister, ""},
        {"-REGSERVER", false, false, CCommandLineInfo::AppRegister, ""},
        {"\"/data/Mitt bolag/2012\"", false, false, CCommandLineInfo::FileOpen, "/data/Mitt bolag/2012"},
        {"-sim /x", false, false, CCommandLineInfo::FileOpen, "/x"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        CCommandLineInfo info;
        ParseCommandLine(c.line, info);
        EXPECT_EQ(info.m_bRunEmbedded != FALSE, c.embedded);
        EXPECT_EQ(info.m_bRunAutomated != FALSE, c.automated);
        EXPECT_EQ(info.m_nShellCommand, c.shell);
        EXPECT_EQ(std::string(info.m_strFileName), c.file);
    }
}

TEST(MessageFilter, EveryKeyPassesTheApplicationFirst)
{
    ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
    CFilterApp app;
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Ardeno", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    PumpGuiEvents();
    app.swallow = 'Q';
    // The application object is not handed over here: the input path has to find it by itself.
    DeliverInput(frame->m_hWnd, WM_KEYDOWN, 'A', 0);
    DeliverInput(frame->m_hWnd, WM_KEYDOWN, 'Q', 0);
    EXPECT_EQ(app.filtered, (std::vector<UINT>{'A', 'Q'}));
    // A key the filter took goes no further.
    EXPECT_EQ(app.translated, (std::vector<UINT>{'A'}));
    frame->DestroyWindow();
    PumpGuiEvents();
}
