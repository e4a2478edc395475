#include "app/ProgramServices.h"

#include "../platform/os/TempHome.h"
#include "WxEnvironment.h"
#include "system/CacheFile.h"
#include "system/MessageBox.h"
#include "platform/gui/Dialog.h"
#include "ui/controls/PDateControl.h"
#include "ui/dialogs/CoolControls.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PColor.h"
#include "ui/dialogs/PDialog.h"
#include "values/Date.h"

#include <gtest/gtest.h>

namespace {

class ProgramServices : public TempHomeTest
{
};

} // namespace

TEST_F(ProgramServices, SettingsFileAndStartSettingsComeFromTheUserFolder)
{
    ASSERT_TRUE(WxStarted()) << "no display: run under xvfb-run";
    // A user who turned the file cache off keeps it off.
    MakeDir("data");
    MakeDir("data/QELM");
    MakeDir("data/QELM/QELM Ardeno");
    WriteFile("data/QELM/QELM Ardeno/ARDENO.INI", "[QELM Ardeno]\r\nCacheFile=0\r\n");

    char name[] = "ardeno";
    char sim[] = "-sim";
    char* argv[] = {name, sim, nullptr};
    InstallProgramServices(2, argv);

    CAppSupport* app = GetAppSupport();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(std::string(app->profilePath), Path("data/QELM/QELM Ardeno/ARDENO.INI"));
    EXPECT_EQ(std::string(app->profileSection), "QELM Ardeno");
    EXPECT_EQ(std::string(app->commandLine), "-sim");
    EXPECT_FALSE(g_bCacheFiles);
    EXPECT_EQ(TwoDigitYearMode, 2);
    EXPECT_EQ(TwoDigitYearPivot, 2051);
    // The dialogs' defaults come from the colour table; both library options are on.
    EXPECT_EQ(DialogLibrary().defaultBackgroundColour, RGB(240, 240, 240));
    EXPECT_EQ(DialogLibrary().defaultTextColour, RGB(0, 0, 0));
    EXPECT_EQ(GetColorTable().GetColor(kColorFocusBackground), RGB(255, 255, 224));
    EXPECT_TRUE(IsEnterMovesOn());
    EXPECT_TRUE(IsMultiLineEdits());
    // Single-line fields select their text on focus, multi-line ones do not.
    EXPECT_EQ(DialogLibrary().editSelectAllSingle, 1);
    EXPECT_EQ(DialogLibrary().editSelectAllMulti, 0);
    EXPECT_EQ(DialogLibrary().editCustomColour, GetColorTable().GetColor(kColorDialogBackground));
    EXPECT_EQ(GetCtrlManager().dialogOnly, 1);
    EXPECT_NE(AfxGetApp(), nullptr);
    // The calendar drop-down's item is a month calendar.
    CDialog calendar;
    ASSERT_TRUE(calendar.Create(904, nullptr));
    EXPECT_NE(dynamic_cast<CPDateControl*>(calendar.GetDlgItem(kDateControlId)), nullptr);
    calendar.DestroyWindow();

    g_bCacheFiles = true;
    ResetDateSettings();
    ResetDialogLibrary();
}
