// The login dialog and the company choice of the online services, as a user meets them.

#include "../platform/os/TempHome.h"
#include "app/WebServiceAddresses.h"
#include "exchange/OnlineRequests.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/os/ShellLaunch.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "ui/controls/PDialogCombo.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Plays a user through the login dialog and the company choice by modal scripts that type, click
// and read the controls while DoModal runs. The fixture keeps the settings in a temporary home and
// records program starts instead of making them, so a link's address can be read from the recorded
// arguments. Results are taken from the dialog objects after DoModal has returned. The addresses
// of the web services are global and are put back after each test.
class COnlineDialogApp : public CAppSupport
{
public:
    unsigned GetProfileNameId() override { return 4; }
    unsigned GetProfileSectionId() override { return 6; }
    unsigned GetAppTitleId() override { return 0xE000; }
};

class OnlineDialogs : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        // The program's dialog colours, as its start sets them.
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        // Points the settings at a file in the temporary home, so the user's own are neither read
        // nor changed.
        m_app.profilePath = Path("Ardeno.ini").c_str();
        m_app.profileSection = "Ardeno";
        // Returns 0 as a successful start would and keeps the arguments, so no browser opens
        // during a test.
        SetProcessStarterForTesting([this](const std::vector<std::string>& argv) {
            m_started.push_back(argv);
            return 0;
        });
    }
    void TearDown() override
    {
        // The starter captures the fixture, so it is removed before the fixture goes.
        SetProcessStarterForTesting(nullptr);
        SetWebServiceBaseUrls("", "", false);
        TempHomeTest::TearDown();
    }

    void Shot(CWnd& dialog, const char* name)
    {
        // Painting waits for events. Without the redraw and the pump, the picture could show the
        // dialog as it was before the last change.
        dialog.RedrawWindow();
        PumpGuiEvents();
        CDialogDriver driver(dialog);
        const std::string path = std::string(GetTestProgramFolder().GetString()) + "/" + name;
        EXPECT_TRUE(driver.SaveScreenshot(path.c_str())) << path;
    }

    COnlineDialogApp m_app;
    std::vector<std::vector<std::string>> m_started;
};

TEST_F(OnlineDialogs, TheLoginDialog)
{
    SetWebServiceBaseUrls("https://site.example/", "https://site.example/Online/", true);
    CTovraQelmLoginDlg dialog;
    dialog.m_strUser = "eva@akeri.se";
    QueueModalScript([this](CDialog& d) {
        CDialogDriver driver(d);
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, CString("Inloggning till Tovra Online"));
        EXPECT_EQ(driver.Text(1498), CString("eva@akeri.se"));
        // The user name alone is not enough: OK waits for a password.
        EXPECT_FALSE(d.GetDlgItem(1000)->IsWindowEnabled());
        // "&Spara lösenordet" starts ticked.
        EXPECT_EQ(static_cast<CButton*>(d.GetDlgItem(1502))->GetCheck(), 1);
        // Types 60 characters to reach the limit. The field keeps 50 of them.
        driver.Type(1499, std::string(60, 'x').c_str());
        EXPECT_EQ(driver.Text(1499).GetLength(), 50);
        EXPECT_TRUE(d.GetDlgItem(1000)->IsWindowEnabled());
        // Emptying the field must disable OK again, not just leave it as the typing set it.
        driver.SetText(1499, "");
        EXPECT_FALSE(d.GetDlgItem(1000)->IsWindowEnabled());
        driver.Type(1499, "hemligt");
        // Sends the message of the link 1500 straight to the dialog. It starts a program but does
        // not close the dialog, so the script can go on.
        d.SendMessage(0x93A, 1500, 0);
        Shot(d, "inloggning-1410.png");
        driver.Click(1000);
    });
    EXPECT_EQ(dialog.DoModal(), 1000);
    EXPECT_EQ(dialog.m_strPassword, CString("hemligt"));
    EXPECT_TRUE(dialog.m_bStorePassword);
    // The recorded start is read by index below, so there must be one. Exactly one also shows that
    // the login itself starts nothing.
    ASSERT_EQ(m_started.size(), 1u);
    // The address is built from the first base address, not from the one that ends in "Online/".
    EXPECT_EQ(m_started[0].back(), std::string("https://site.example/User/RecoverPassword"));

    // With the built-in address the link opens nothing.
    SetWebServiceBaseUrls(kBuiltInSiteBaseUrl, "https://www.tovra.invalid/Online/", false);
    CTovraQelmLoginDlg builtIn;
    QueueModalScript([](CDialog& d) {
        d.SendMessage(0x93A, 1500, 0);
        CDialogDriver(d).Click(2);
    });
    EXPECT_NE(builtIn.DoModal(), 1000);
    // Still the one start from the first dialog: the link added none.
    EXPECT_EQ(m_started.size(), 1u);
}

TEST_F(OnlineDialogs, TheCompanyChoiceAsksBeforeItEnds)
{
    CScriptedMessageBoxes boxes;
    // "&Nej" keeps the dialog open; "&Ja" ends it with the chosen company.
    boxes.QueueButton(2);
    boxes.QueueButton(1);
    VelmorSelectCompanyDlg dialog({"556677-8899\tTestab", "112233-4455\tAnnat AB"});
    dialog.m_strUser = "eva@akeri.se";
    QueueModalScript([this, &boxes](CDialog& d) {
        // The script receives the general dialog type. The cast gives access to the function that
        // formats a row.
        auto& select = static_cast<VelmorSelectCompanyDlg&>(d);
        CDialogDriver driver(d);
        EXPECT_EQ(driver.Text(1450),
                  CString("Välj vilket företag som eva@akeri.se ska knytas till för uppgifterna på Min sida:"));
        EXPECT_FALSE(d.GetDlgItem(1000)->IsWindowEnabled());
        auto* combo = dynamic_cast<CPDialogCombo*>(CWnd::FromHandle(d.GetDlgItem(1488)->m_hWnd));
        // Null if the control is not of the expected class, and the calls below would then fail.
        ASSERT_NE(combo, nullptr);
        // The selected value is the row's index as text. "1" is the second company, counted from
        // 0, and the visible text is set separately.
        combo->SetSelectedText("1");
        combo->SetText(select.FormatComboRow(1488, "112233-4455\tAnnat AB"));
        // Tells the dialog about the change that the script made in the box, after which OK is
        // expected to be enabled.
        d.SendMessage(CPM_CHANGED, 1488, 0);
        EXPECT_TRUE(d.GetDlgItem(1000)->IsWindowEnabled());
        Shot(d, "valj-foretag-1411.png");
        driver.Click(1000);
        // One box after the first click, and the second click still finds the dialog: answering no
        // did not end it.
        EXPECT_EQ(boxes.Shown().size(), 1u);
        EXPECT_NE(boxes.LastText().Find("Det går inte att ändra detta val senare."), -1);
        driver.Click(1000);
    });
    EXPECT_EQ(dialog.DoModal(), 1000);
    // The result is the row's index, not the company's number.
    EXPECT_EQ(dialog.GetChosenValue(), CString("1"));
    EXPECT_EQ(boxes.Shown().size(), 2u);
}

} // namespace
