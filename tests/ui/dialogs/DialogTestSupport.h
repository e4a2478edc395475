#pragma once

// What the dialog-framework tests share: the GUI and the fixture templates and menus, a
// settings file in a private home, a clean dialog library for every test, and a field that
// answers the control messages as the test sets it.

#include "../../platform/os/TempHome.h"

#include "platform/gui/Controls.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Resources.h"
#include "system/AppSupport.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PCtrl.h"
#include "ui/dialogs/PDialog.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline constexpr UINT kAnchorTemplate = 29110;
inline constexpr UINT kEventTemplate = 29111;
inline constexpr UINT kFixtureMenu = 29060;
inline constexpr UINT kEmptyMenu = 29061;

class CTestAppSupport : public CAppSupport
{
public:
    unsigned GetProfileNameId() override { return 4; }     // "ARDENO.INI"
    unsigned GetProfileSectionId() override { return 6; }  // "QELM Ardeno"
    unsigned GetAppTitleId() override { return 0xE000; }
    CString GetUserDataFolder() override { return folder; }
    CString folder;
};

inline std::string ReadGuiFixture(const char* name)
{
    std::ifstream in(std::string(ARDENO_FIXTURES "/gui/") + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class DialogFrameworkTest : public TempHomeTest
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        std::vector<DialogTemplate> t;
        CString error;
        ASSERT_TRUE(ParseDialogTemplates(ReadGuiFixture("DialogBase.dlg"), t, error)) << error.GetString();
        for (const DialogTemplate& d : t)
            RegisterDialogTemplate(d);
        std::vector<MenuTemplate> menus;
        ASSERT_TRUE(ParseMenuTemplates(ReadGuiFixture("Menus.menu"), menus, error)) << error.GetString();
        for (const MenuTemplate& m : menus)
            RegisterMenuTemplate(m);
    }
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests());
        MakeDir("settings");
        app.folder = Path("settings").c_str();
        app.Initialize();
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
    }
    void TearDown() override
    {
        PumpGuiEvents();
        ResetDialogLibrary();
        SetPopupMenuHook(nullptr);
        SetWorkAreaForTesting(nullptr);
        TempHomeTest::TearDown();
    }
    // The settings file's text.
    std::string SettingsText() const
    {
        std::ifstream in(std::string(app.profilePath), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    CTestAppSupport app;
};

// An edit of the framework that answers the dialog's questions as the test sets them.
class CTestField : public CEdit, public CPCtrl
{
public:
    LRESULT colourClass = 0;
    COLORREF ownText = 0;
    COLORREF ownBack = 0;
    LRESULT enterTarget = 0;
    LRESULT validity = CPM_VALID;
    LRESULT commandAnswer = 0;
    bool handlesCommand = false;
    int colourQuestions = 0;
    int hoverLeft = 0;

    LRESULT OnGetColor(WPARAM, LPARAM lParam)
    {
        ++colourQuestions;
        if (lParam == 1)
            return static_cast<LRESULT>(ownText);
        if (lParam == 2)
            return static_cast<LRESULT>(ownBack);
        return colourClass;
    }
    LRESULT OnEnterTarget(WPARAM, LPARAM) { return enterTarget; }
    LRESULT OnIsValid(WPARAM, LPARAM) { return validity; }
    LRESULT OnCommandFirst(WPARAM, LPARAM)
    {
        if (handlesCommand)
            SetCommandHandled(true);
        return commandAnswer;
    }
    LRESULT OnHoverLeft(WPARAM, LPARAM)
    {
        ++hoverLeft;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};


// A rectangle of a dialog item in the dialog's client coordinates.
inline CRect ItemRect(CWnd& dialog, int id)
{
    CRect r;
    dialog.GetDlgItem(id)->GetWindowRect(&r);
    dialog.ScreenToClient(&r);
    return r;
}
