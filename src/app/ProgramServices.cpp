#include "app/ProgramServices.h"

#include "app/ViewPrinting.h"

#include "platform/gui/GuiStyle.h"
#include "platform/os/XdgFolders.h"
#include "system/CacheFile.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "ui/controls/PDateControl.h"
#include "ui/controls/trees/PTreeRepr.h"
#include "ui/dialogs/CoolControls.h"
#include "ui/dialogs/PApp.h"
#include "ui/dialogs/PColor.h"
#include "ui/dialogs/PEdit.h"
#include "ui/dialogs/PDialog.h"
#include "ui/dialogs/PMessageBox.h"
#include "values/Date.h"

CString CArdenoAppSupport::GetUserDataFolder()
{
    CString folder = CombinePath(GetQelmDataFolder(), "QELM Ardeno");
    CreateFolderPath(folder);
    return folder;
}

void InstallProgramServices(int argc, char** argv)
{
    CString commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    SetAppCommandLine(commandLine);

    static CArdenoAppSupport appSupport;
    appSupport.Initialize();

    // Six-digit date texts are read with years from 1951 to 2050.
    TwoDigitYearMode = 2;
    TwoDigitYearPivot = 2051;
    g_bCacheFiles = appSupport.GetProfileInt(appSupport.profileSection, "CacheFile", 1) != 0;

    InstallMessageBoxHooks();
    InstallCompactStyle();
    InstallPMessageBoxDisplay();

    // The application object (wait cursor and help) and the colour table until the
    // application framework takes them over; the dialogs take their colours from it.
    static CPApp application;
    static CPColor colours;
    SetColorTable(&colours);
    SetDialogDefaultColors(colours.GetColor(kColorDialogText), colours.GetColor(kColorDialogBackground));
    SetEnterMovesOn(true);
    SetMultiLineEdits(true);
    // Single-line fields select their text when they get the focus, multi-line ones do not;
    // the edits keep the colour the application may give them as their custom background.
    SetEditSelectAllOnFocus(1, 0);
    SetEditCustomBackground(false, colours.GetColor(kColorDialogBackground));
    GetCtrlManager().InstallHook();
    InstallViewPrinting();
    // The month calendar's window class stays registered until the program ends.
    static CRegisterDateControl dateControlClass;
    RegisterTreeWndClass();
}
