/*
 * Starts the application object inside a temporary home folder, with a made-up display and
 * scripted answers to its message boxes, and checks what it reads, shows and writes. The display,
 * the settings file and the queued answers must be in place before InitInstance, which uses all
 * three. After a start the main window is destroyed and the events are pumped while the
 * application object still exists; ExitInstance then writes the settings. Placement, body size and
 * margins are tested as plain functions. Many settings are process-wide, so the fixture puts them
 * back after each test.
 */
#include "program/ArdenoApp.h"

#include "app/AppSettings.h"
#include "platform/gui/RecentFileList.h"

#include "../platform/os/TempHome.h"
#include "../app/WxEnvironment.h"
#include "platform/gui/Dialog.h"
#include "system/CacheFile.h"
#include "system/MessageBox.h"
#include "ui/controls/PDateControl.h"
#include "ui/dialogs/CoolControls.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PColor.h"
#include "ui/dialogs/PDialog.h"
#include "ui/dialogs/PDialog2.h"
#include "values/Date.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

class ArdenoAppStart : public TempHomeTest
{
protected:
    // A test may end with its main window still open, so the window goes first and its pending
    // events are handled before the globals are reset. The temporary home is given up last.
    void TearDown() override
    {
        if (CWnd* main = AfxGetMainWnd())
            main->DestroyWindow();
        PumpGuiEvents();
        SetDisplayMetricsSource(nullptr);
        g_bCacheFiles = true;
        ResetDateSettings();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }

    static void UseDisplay(int width, int height, int bits)
    {
        // The lambda is called after this function has returned, so it holds copies of the three
        // numbers.
        SetDisplayMetricsSource([=] {
            CDisplayMetrics m;
            m.width = width;
            m.height = height;
            m.bitsPerPixel = bits;
            return m;
        });
    }
};

} // namespace

TEST_F(ArdenoAppStart, SettingsFileAndStartSettingsComeFromTheUserFolder)
{
    ASSERT_TRUE(WxStarted()) << "no display: run under xvfb-run";
    UseDisplay(1280, 1024, 24);
    // A user who turned the file cache off keeps it off.
    MakeDir("data");
    MakeDir("data/QELM");
    MakeDir("data/QELM/QELM Ardeno");
    // The section name must match the profileSection expected below, or the value would not be
    // found. CacheFile=0 differs from the true that TearDown restores, so the check sees a value
    // that was read.
    WriteFile("data/QELM/QELM Ardeno/ARDENO.INI", "[QELM Ardeno]\r\nCacheFile=0\r\n");

    // Has to exist before InitInstance, as a -sim start shows a message box.
    CScriptedMessageBoxes boxes;
    CArdenoApp app;
    ASSERT_TRUE(app.InitInstance("-sim"));

    ASSERT_EQ(GetAppSupport(), &app);
    EXPECT_EQ(std::string(app.profilePath), Path("data/QELM/QELM Ardeno/ARDENO.INI"));
    EXPECT_EQ(std::string(app.profileSection), "QELM Ardeno");
    EXPECT_EQ(std::string(app.commandLine), "-sim");
    EXPECT_FALSE(g_bCacheFiles);
    EXPECT_EQ(TwoDigitYearMode, 2);
    EXPECT_EQ(TwoDigitYearPivot, 2051);
    // The dialogs' defaults come from the program's colour record; both library options are on.
    EXPECT_EQ(DialogLibrary().defaultBackgroundColour, RGB(217, 223, 228));
    EXPECT_EQ(DialogLibrary().defaultTextColour, RGB(0, 0, 0));
    EXPECT_EQ(GetColorTable().GetColor(kColorFocusBackground), RGB(255, 255, 224));
    EXPECT_TRUE(IsEnterMovesOn());
    EXPECT_TRUE(IsMultiLineEdits());
    // Single-line fields select their text on focus, multi-line ones do not.
    EXPECT_EQ(DialogLibrary().editSelectAllSingle, 1);
    EXPECT_EQ(DialogLibrary().editSelectAllMulti, 0);
    EXPECT_EQ(DialogLibrary().editCustomColour, GetColorTable().GetColor(kColorDialogBackground));
    EXPECT_EQ(GetCtrlManager().dialogOnly, 1);
    EXPECT_EQ(AfxGetApp(), &app);
    // The calendar drop-down's item is a month calendar.
    CDialog calendar;
    // The cast below succeeds only if the dialog created a control of the special class for that
    // item, not a plain window.
    ASSERT_TRUE(calendar.Create(904, nullptr));
    EXPECT_NE(dynamic_cast<CPDateControl*>(calendar.GetDlgItem(kDateControlId)), nullptr);
    calendar.DestroyWindow();
    // The simulation company.
    EXPECT_EQ(app.m_startMode, StartMode::Simulation);
    EXPECT_EQ(std::string(app.m_launcherData.companyName), "Testab");
    EXPECT_EQ(std::string(app.m_launcherData.fiscalYear), "0101-1231");
    EXPECT_EQ(std::string(app.m_activeData.companyName), "Testab");
    EXPECT_EQ(app.m_activeData.writePermission, 1);
    EXPECT_TRUE(app.m_activeData.signature.IsEmpty());
    // This display is large and deep enough for the screen and colour checks to stay silent, so
    // the one box belongs to the simulation start.
    ASSERT_EQ(boxes.Shown().size(), 1u);
}

TEST_F(ArdenoAppStart, ScreenAndColourChecks)
{
    ASSERT_TRUE(WxStarted()) << "no display: run under xvfb-run";
    // The limits lie between 799 and 800 pixels for the question whether to start at all, and at
    // 1024 x 768 for the navigator's warning. At 640 x 480, answering 1 passes the first question
    // and then meets the navigator's warning, which makes two boxes; answering 2 ends the start
    // after one.
    struct Case
    {
        int width, height, bits;
        int answer;          // button pressed on the first box (0: none shown)
        bool started;
        size_t boxes;
    } cases[] = {
        {640, 480, 24, 2, false, 1},   // Avbryt ends the start
        {640, 480, 24, 1, true, 2},    // "Fortsätt ändå" goes on; the navigator does not fit
        {799, 600, 24, 2, false, 1},
        {800, 600, 24, 0, true, 1},    // only the navigator's warning
        {1024, 768, 24, 0, true, 0},
        {1280, 1024, 8, 1, true, 1},   // the colour warning; the start goes on
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.bits);
        UseDisplay(c.width, c.height, c.bits);
        CScriptedMessageBoxes boxes;
        // One answer is queued at most, so in the case with two boxes the second one is shown
        // without a scripted answer.
        if (c.answer)
            boxes.QueueButton(c.answer);
        {
            // The inner block ends the application object before the next case starts a new one.
            CArdenoApp app;
            EXPECT_EQ(app.InitInstance("") != FALSE, c.started);
            ASSERT_EQ(boxes.Shown().size(), c.boxes);
            if (c.width < 800)
            {
                EXPECT_EQ(boxes.Shown()[0].labels.size(), 2u);
                EXPECT_EQ(std::string(boxes.Shown()[0].labels[0]), "&Fortsätt ändå");
                EXPECT_EQ(std::string(boxes.Shown()[0].labels[1]), "Avbryt");
                // Buttons count from 1 while labels count from 0, so default button 2 is
                // labels[1], Avbryt: pressing Enter does not start the program.
                EXPECT_EQ(boxes.Shown()[0].defaultButton, 2);
            }
            if (CWnd* main = AfxGetMainWnd())
                main->DestroyWindow();
            PumpGuiEvents();
        }
    }
    // The colour warning's second button: no warning on the next start.
    UseDisplay(1280, 1024, 8);
    // Both starts share one home folder, so what button 2 stored in the first run is found by the
    // second. ExitInstance is not called between them, so the choice is kept without it. In the
    // second run the queued answer stays unused.
    for (int run = 0; run < 2; ++run)
    {
        CScriptedMessageBoxes boxes;
        boxes.QueueButton(2);
        CArdenoApp app;
        EXPECT_TRUE(app.InitInstance(""));
        EXPECT_EQ(boxes.Shown().size(), run == 0 ? 1u : 0u);
        if (CWnd* main = AfxGetMainWnd())
            main->DestroyWindow();
        PumpGuiEvents();
    }
}

TEST(ArdenoAppSettings, WindowPlacementFromTheSavedPosition)
{
    struct Case
    {
        int startLastPos;
        const char* saved;
        bool move;
        CRect rect;
        bool maximized;
    } cases[] = {
        {1, "Max 10,10,900,700", true, CRect(10, 10, 900, 700), true},
        {1, "10,10,900,700", true, CRect(10, 10, 900, 700), false},
        // A right edge beyond the screen is shifted left to the screen width + 1.
        {1, "600,10,1400,700", true, CRect(481, 10, 1281, 700), false},
        // Too narrow: the default rule.
        {1, "10,10,50,700", true, CRect(0, 0, 1026, 770), false},
        {1, "10,10,900", true, CRect(0, 0, 1026, 770), false},
        // Huge numbers stay within the screen and never overflow.
        {1, "0,0,2147483647,2147483647", true, CRect(1, 1, 1281, 1025), false},
        {0, "10,10,900,700", false, CRect(), false},
        {2, "", false, CRect(), true},
        {3, "", true, CRect(0, 0, 802, 602), false},
        {-1, "", true, CRect(0, 0, 1026, 770), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.startLastPos << " " << c.saved);
        // Only mode 1 uses the saved text. Mode 0 leaves the window alone, 2 maximises it without
        // moving it, and 3 and -1 give fixed sizes. For 600,10,1400,700 the width of 800 is kept:
        // the right edge becomes 1281 and the left 1281 - 800 = 481. A text with three numbers
        // instead of four falls back to the same rectangle as mode -1.
        CWindowPlacement p = ComputeWindowPlacement(c.startLastPos, c.saved, 1280, 1024);
        EXPECT_EQ(p.move, c.move);
        // Without a move the rectangle carries no meaning and is not compared.
        if (c.move)
        {
            EXPECT_EQ(p.rect, c.rect);
        }
        EXPECT_EQ(p.maximized, c.maximized);
    }
    // A small screen starts maximised.
    EXPECT_TRUE(ComputeWindowPlacement(-1, "", 1024, 768).maximized);
}

TEST(ArdenoAppSettings, BodySizeAndMarginsKeepTheirRanges)
{
    // A size out of range is replaced by 10, not moved to the nearest limit: 33 also gives 10.
    EXPECT_EQ(ReadBodySize(5), 10);
    EXPECT_EQ(ReadBodySize(33), 10);
    EXPECT_EQ(ReadBodySize(12), 12);
    int m[4];
    // One bad value, here 250, rejects the whole text: all four margins get their defaults and the
    // three good values are dropped too. The ends -50 and 200 are still accepted.
    EXPECT_FALSE(ReadMargins("10,10,10,250", m));
    EXPECT_EQ(std::vector<int>(m, m + 4), (std::vector<int>{30, 25, 20, 25}));
    EXPECT_FALSE(ReadMargins("10,10", m));
    EXPECT_TRUE(ReadMargins("-50,0,200,15", m));
    EXPECT_EQ(std::vector<int>(m, m + 4), (std::vector<int>{-50, 0, 200, 15}));
}

TEST_F(ArdenoAppStart, ExitWritesTheFrameSettings)
{
    ASSERT_TRUE(WxStarted()) << "no display: run under xvfb-run";
    UseDisplay(1280, 1024, 24);
    CScriptedMessageBoxes boxes;
    CArdenoApp app;
    ASSERT_TRUE(app.InitInstance(""));
    // Changed after InitInstance has read the settings, so the 12 found in the file can only come
    // from ExitInstance.
    app.m_print.bodySize = 12;
    // The window is closed before ExitInstance, as in a normal exit, and LastAppWindowPos must
    // still be written.
    if (CWnd* main = AfxGetMainWnd())
        main->DestroyWindow();
    PumpGuiEvents();
    app.ExitInstance();
    std::string ini = ReadFile("data/QELM/QELM Ardeno/ARDENO.INI");
    for (const char* line : {"Statbar=1", "Toolbar=1", "StartLastPos=1", "ColorUsage=0", "ColorScheme=-1",
                             "BodySize=12", "Margins=30,25,20,25", "LastAppWindowPos="})
        EXPECT_NE(ini.find(line), std::string::npos) << line << "\n" << ini;
    EXPECT_EQ(ini.find("RTFTable"), std::string::npos);
    // Without a section name nothing is written.
    WriteFile("data/QELM/QELM Ardeno/ARDENO.INI", "[QELM Ardeno]\r\n");
    app.profileSection.Empty();
    app.ExitInstance();
    EXPECT_EQ(ReadFile("data/QELM/QELM Ardeno/ARDENO.INI"), "[QELM Ardeno]\r\n");
}

TEST_F(ArdenoAppStart, RecentFilesPrintSettingsAndTheNavigatorWarning)
{
    ASSERT_TRUE(WxStarted()) << "no display: run under xvfb-run";
    UseDisplay(1280, 1024, 24);
    MakeDir("data");
    MakeDir("data/QELM");
    MakeDir("data/QELM/QELM Ardeno");
    struct Case
    {
        const char* maxMru;
        int size;  // 0: no list
    } cases[] = {{"99", 16}, {"-3", 0}, {"2", 2}};
    // MaxMRU is held between 0 and 16: 99 gives 16, and -3 gives 0, for which no list object is
    // made at all.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.maxMru);
        // Written anew for each case, because ExitInstance at the end of the case before has
        // changed the file.
        WriteFile("data/QELM/QELM Ardeno/ARDENO.INI",
                  std::string("[QELM Ardeno]\r\nMaxMRU=") + c.maxMru +
                      "\r\nCheckBeforePrint=0\r\nRTFTable=7\r\nTableFont=Arial\r\nBilageOffsetX=4\r\n"
                      "ARHideNavigateBar=0\r\n[Recent File List]\r\nFile1=/a\r\nFile2=/b\r\nFile3=/c\r\n");
        CScriptedMessageBoxes boxes;
        CArdenoApp app;
        ASSERT_TRUE(app.InitInstance(""));
        if (c.size == 0)
            EXPECT_EQ(app.m_pRecentFileList, nullptr);
        else
        {
            ASSERT_NE(app.m_pRecentFileList, nullptr);
            EXPECT_EQ(app.m_pRecentFileList->GetSize(), c.size);
            // The file names three entries, so a list of 16 holds 3 and a list of 2 drops the
            // last.
            EXPECT_EQ(app.m_pRecentFileList->GetCount(), std::min(c.size, 3));
            // The file is already in the list and moves to the front instead of being entered
            // twice.
            app.AddToRecentFileList("/b");
            EXPECT_EQ(std::string((*app.m_pRecentFileList)[0]), "/b");
        }
        EXPECT_EQ(app.m_print.checkBeforePrint, 0);
        // RTFTable=7 in the file comes out as 1, so any such value is reduced to on or off.
        EXPECT_EQ(app.m_print.rtfTable, 1);
        EXPECT_EQ(std::string(app.m_print.tableFont), "Arial");
        EXPECT_EQ(app.m_print.scheduleOffsetX, 4);
        // InitInstance has read the settings already; asking again answers false.
        EXPECT_FALSE(app.ReadSettings());
        // One changed margin is enough to show that ResetMargins sets all four back.
        app.m_print.margins[0] = 5;
        app.ResetMargins();
        EXPECT_EQ(std::vector<int>(app.m_print.margins, app.m_print.margins + 4), (std::vector<int>{30, 25, 20, 25}));
        if (CWnd* main = AfxGetMainWnd())
            main->DestroyWindow();
        PumpGuiEvents();
        app.ExitInstance();
        std::string ini = ReadFile("data/QELM/QELM Ardeno/ARDENO.INI");
        EXPECT_NE(ini.find("CheckBeforePrint=0"), std::string::npos) << ini;
        EXPECT_NE(ini.find("ARHideNavigateBar=0"), std::string::npos) << ini;
        EXPECT_NE(ini.find("PDFPath="), std::string::npos) << ini;
        if (c.size == 2)
        {
            // From /a and /b, with /b just used, the saved order is /b, /a.
            EXPECT_NE(ini.find("File1=/b\r\nFile2=/a"), std::string::npos) << ini;
        }
    }

    // A screen below 1024 x 768 warns about the navigator until its second button is chosen.
    UseDisplay(1000, 700, 24);
    for (int run = 0; run < 2; ++run)
    {
        CScriptedMessageBoxes boxes;
        boxes.QueueButton(2);
        CArdenoApp app;
        ASSERT_TRUE(app.InitInstance(""));
        // The answer is false in both runs, as the screen is still too small; button 2 silences
        // the warning but does not let the navigator in. The count that follows covers
        // InitInstance and this call together, so the warning is not repeated within one start
        // either.
        EXPECT_FALSE(app.CheckNavigatorScreen());
        ASSERT_EQ(boxes.Shown().size(), run == 0 ? 1u : 0u);
        if (run == 0)
        {
            EXPECT_EQ(std::string(boxes.Shown()[0].text),
                      "Navigeringsfönstret kräver en bildskärm med minst 1024x768 bildpunkters upplösning. "
                      "Navigeringsfönstret visas därför inte.");
        }
        if (CWnd* main = AfxGetMainWnd())
            main->DestroyWindow();
        PumpGuiEvents();
    }
}

TEST_F(ArdenoAppStart, LauncherStartsNeitherReadNorWriteTheSignature)
{
    ASSERT_TRUE(WxStarted()) << "no display: run under xvfb-run";
    CArdenoApp app;
    // Initialize is enough here: the signature and last-closing functions need the application
    // object but no main window.
    app.Initialize();
    app.m_standalone = true;
    SetSignature("EK");
    EXPECT_EQ(std::string(GetSignature()), "EK");
    // As a launcher start, reading answers an empty text and writing is dropped without notice.
    // Switching back shows EK, not XY, so the stored value was neither shown nor replaced.
    app.m_standalone = false;
    EXPECT_EQ(std::string(GetSignature()), "");
    SetSignature("XY");
    app.m_standalone = true;
    EXPECT_EQ(std::string(GetSignature()), "EK");
    // A simulation start leaves the normal start's values alone.
    app.m_startMode = StartMode::Simulation;
    SetSignature("SIM");
    // Dropped in a simulation start. The read that follows is empty, and so is the one after
    // switching back to a standalone start, which shows that nothing was stored under another
    // mode.
    SetLastOpenedClosing("Bolag", "2012");
    CString company, closing;
    GetLastOpenedClosing(company, closing);
    EXPECT_TRUE(company.IsEmpty());
    app.m_startMode = StartMode::Standalone;
    EXPECT_EQ(std::string(GetSignature()), "EK");
    GetLastOpenedClosing(company, closing);
    EXPECT_TRUE(company.IsEmpty() && closing.IsEmpty());
}

namespace {

// An open drop-down as the application sees it: it tells whether the focus is still its own
// and records how it was closed.
class CRecordingDropDown : public CPDropDownHost
{
public:
    bool Close(bool accept, int how) override
    {
        // Records the call and then unregisters itself, so the next message finds no open
        // drop-down and closes nothing twice.
        closes.emplace_back(accept, how);
        SetOpenDropDown(nullptr);
        return true;
    }
    LRESULT ForwardMessage(UINT, WPARAM, LPARAM) override { return 0; }
    // Compares with a handle the test can change, so losing the focus is played by changing own
    // while the real focus stays where it is.
    bool HoldsFocus(HWND focus) const override { return focus == own; }
    HWND own = nullptr;
    std::vector<std::pair<bool, int>> closes;
};

} // namespace

TEST_F(ArdenoAppStart, EveryPreTranslatedMessageClosesADropDownTheFocusHasLeft)
{
    ASSERT_TRUE(WxStarted()) << "no display: run under xvfb-run";
    CArdenoApp app;
    app.Initialize();
    CDialog dialog(1408);
    ASSERT_TRUE(dialog.Create(1408, nullptr));
    dialog.ShowWindow(SW_SHOW);
    CWnd* field = dialog.GetDlgItem(IDOK);
    ASSERT_NE(field, nullptr);
    // PreTranslateMessage works with the real focus, so the window must be shown and the events
    // pumped before the field has it; the check below makes sure.
    field->SetFocus();
    PumpGuiEvents();
    ASSERT_EQ(::GetFocus(), field->m_hWnd);

    CRecordingDropDown dropDown;
    dropDown.own = field->m_hWnd;
    // Registers the address of a local object, so it must be unregistered before this test
    // returns.
    SetOpenDropDown(&dropDown);
    MSG msg{};
    msg.hwnd = field->m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = 'A';
    app.PreTranslateMessage(&msg);
    EXPECT_TRUE(dropDown.closes.empty()) << "the focus is still the drop-down's";
    EXPECT_EQ(GetOpenDropDown(), &dropDown);

    // The focus is still on the field, but the drop-down now claims the dialog's handle instead
    // and so no longer holds it. The same key message that changed nothing before must now close
    // it.
    dropDown.own = dialog.m_hWnd;
    app.PreTranslateMessage(&msg);
    ASSERT_EQ(dropDown.closes.size(), 1u);
    // The first value is the accept argument: losing the focus keeps the choice and does not
    // cancel it.
    EXPECT_TRUE(dropDown.closes[0].first) << "its current choice is taken over";
    EXPECT_EQ(GetOpenDropDown(), nullptr);
    app.PreTranslateMessage(&msg);
    EXPECT_EQ(dropDown.closes.size(), 1u) << "nothing more once it is closed";
    SetOpenDropDown(nullptr);
    dialog.DestroyWindow();
}
