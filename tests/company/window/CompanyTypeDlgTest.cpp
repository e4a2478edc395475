// The company-form dialog under the test display: both modes with their buttons and title, what
// OK and Cancel leave in the company file, a company file that cannot be written, a company name
// with double quotes over many rounds, and the open of a closing whose company has no form.

#include "../../support/app/DialogItems.h"
#include "company/CompanyTypeDlg.h"

#include "../../platform/os/TempHome.h"
#include "program/ArdenoApp.h"
#include "data/BokfData.h"
#include "data/ClosingFile.h"
#include "data/OpenClosing.h"
#include "platform/gui/DialogTestDriver.h"
#include "pages/schedules/management/ProgramClosingHosts.h"
#include "system/CompanyFile.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A copy of what the dialog shows, taken inside a modal script so that a test can still check it
// after DoModal has returned. One test holds two of them side by side to compare the layouts of
// the two modes.
struct CShownDialog
{
    CString title, nextText, info, orgNo, name;
    CRect nextRect, helpRect;
    // The control id of the checked form button, not the form's number; 0 when none is checked.
    int checked = 0;
};

// Only reads the dialog. A script calls it before its first click, so that the checked button is
// the one the dialog opened with.
CShownDialog Look(CDialog& d)
{
    CShownDialog shown;
    d.GetWindowText(shown.title);
    shown.nextText = ItemText(d, IDC_COMPANYTYPE_NEXT);
    shown.info = ItemText(d, IDC_COMPANYTYPE_INFO);
    shown.orgNo = ItemText(d, IDC_COMPANYTYPE_ORGNO);
    shown.name = ItemText(d, IDC_COMPANYTYPE_NAME);
    shown.nextRect = ItemRect(d, IDC_COMPANYTYPE_NEXT);
    shown.helpRect = ItemRect(d, IDC_COMPANYTYPE_HELP);
    // The loop does not stop at a hit: were two buttons checked at once, the later one in this
    // list would be reported.
    for (int id : {IDC_COMPANYTYPE_AB, IDC_COMPANYTYPE_ASSOCIATION, IDC_COMPANYTYPE_PARTNERSHIP, IDC_COMPANYTYPE_SOLE})
        if (d.IsDlgButtonChecked(id))
            shown.checked = id;
    return shown;
}

class CompanyTypeDlgTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // A failed assertion here ends SetUp, and googletest then skips the test body but still
        // runs TearDown.
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        MakeDir("data");
        MakeDir("data/556677-8899");
        dataFolder = CString(Path("data").c_str()) + "/";
    }
    void TearDown() override
    {
        // The queued scripts and the modal count are reached through free functions, not through
        // the fixture, so what a test that stopped early left behind has to be cleared before the
        // next one.
        ClearModalScripts();
        TakeUnscriptedModalCount();
        PumpGuiEvents();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }
    // Reads in binary mode, so that \r\n and cp1252 bytes are compared as they stand on disk. A
    // file that cannot be opened gives an empty string, the same as an empty file.
    std::string Bytes(const std::string& rel) const
    {
        std::ifstream in(Path(rel), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Every file below the data folder with its bytes; the closing's lock file, which every
    // open makes and leaves for the next one, is no content.
    std::map<std::string, std::string> Files() const
    {
        std::map<std::string, std::string> files;
        // Only regular files are recorded, so a new empty folder makes no difference to the map.
        // The keys are full paths, while Bytes takes one relative to the test's home, hence the
        // conversion.
        for (const auto& entry : fs::recursive_directory_iterator(Path("data")))
            if (entry.is_regular_file() && entry.path().filename() != "DnLock.dat")
                files[entry.path().string()] = Bytes(fs::relative(entry.path(), Path("")).string());
        return files;
    }

    // The info panels of the program's dialogs come from its own application support.
    CArdenoAppSupport support;
    // Ends with a slash, unlike the company folder paths that the tests build with Path.
    CString dataFolder;
};

} // namespace

TEST_F(CompanyTypeDlgTest, TheGuidesStepShowsTheTemplateAndOkWritesTheChosenForm)
{
    CShownDialog shown;
    // Queued before DoModal, which does not return until the dialog has ended; the script runs
    // inside that call and does the user's part.
    QueueModalScript([&](CDialog& d) {
        shown = Look(d);
        CDialogDriver driver(d);
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/valj-foretagsform-guide.png"));
        driver.Click(IDC_COMPANYTYPE_PARTNERSHIP);
        driver.Click(IDC_COMPANYTYPE_NEXT);
    });
    // The argument picks the mode: 1 is the guide's step, 0 the plain dialog.
    CSelectCompanyTypeDlg dialog(1);
    dialog.m_DataFolder = dataFolder;
    dialog.m_OrgNo = "556677-8899";
    dialog.m_CompanyName = "Nord Bygg AB";
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    EXPECT_EQ(shown.title, "Nytt Bokslut - Välj företagsform");
    EXPECT_EQ(shown.nextText, "&Nästa >>");
    EXPECT_EQ(shown.orgNo, "556677-8899");
    EXPECT_EQ(shown.name, "Nord Bygg AB");
    EXPECT_EQ(shown.checked, IDC_COMPANYTYPE_AB) << "the initial form is 1";
    EXPECT_LT(shown.nextRect.left, shown.helpRect.left);
    EXPECT_EQ(shown.info.Find("#INFO"), -1) << shown.info.GetString();
    // Needed beside the check above, which an empty text would pass as well.
    EXPECT_NE(shown.info.Find("företagsform"), -1) << shown.info.GetString();
    // The buttons stand for the numbers 1 to 4: AB 1, association 2, partnership 3 and sole 4.
    EXPECT_EQ(dialog.m_CompanyForm.GetValue(), 3);
    EXPECT_EQ(Bytes("data/556677-8899/BOLAG.BIN"), "#BOLAG \"Nord Bygg AB\"\r\n#COMPANYTYPE 3\r\n");
}

TEST_F(CompanyTypeDlgTest, ThePlainDialogHasOkInThePlaceOfHelpAndItsOwnTitle)
{
    CShownDialog plain, guide;
    // Scripts are used up in the order they were queued: this one answers the guide's dialog, the
    // next one the plain dialog.
    QueueModalScript([&](CDialog& d) {
        guide = Look(d);
        CDialogDriver(d).Click(IDCANCEL);
    });
    QueueModalScript([&](CDialog& d) {
        plain = Look(d);
        CDialogDriver driver(d);
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/valj-foretagsform.png"));
        driver.Click(IDC_COMPANYTYPE_SOLE);
        driver.Click(IDC_COMPANYTYPE_NEXT);
    });
    CSelectCompanyTypeDlg first(1);
    first.m_DataFolder = dataFolder;
    first.m_OrgNo = "556677-8899";
    EXPECT_EQ(first.DoModal(), IDCANCEL);
    EXPECT_FALSE(fs::exists(Path("data/556677-8899/BOLAG.BIN"))) << "Cancel writes nothing";

    CSelectCompanyTypeDlg dialog(0);
    dialog.m_DataFolder = dataFolder;
    dialog.m_OrgNo = "556677-8899";
    dialog.m_CompanyName = "Åkeriet";
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(plain.title, "Välj företagsform");
    EXPECT_EQ(plain.nextText, "&OK");
    // The two buttons swap places but keep their ids, so a script confirms with
    // IDC_COMPANYTYPE_NEXT in either mode.
    EXPECT_EQ(plain.nextRect, guide.helpRect) << "OK stands where Help stood";
    EXPECT_EQ(plain.helpRect, guide.nextRect) << "Help stands where Next stood";
    EXPECT_EQ(dialog.m_CompanyForm.GetValue(), 4);
    // A name of one word is written without quotes, while "Nord Bygg AB" with its spaces gets
    // them. The Å is the single cp1252 byte C5.
    EXPECT_EQ(Bytes("data/556677-8899/BOLAG.BIN"), "#BOLAG \xC5keriet\r\n#COMPANYTYPE 4\r\n");
}

// When the company file cannot be written the dialog still ends with OK and the chosen form: the
// closing the caller goes on with keeps it. (A folder named like the file takes its place, which
// holds whatever the user's rights.)
TEST_F(CompanyTypeDlgTest, AnUnwritableCompanyFileStillEndsWithOk)
{
    MakeDir("data/556677-8899/BOLAG.BIN");
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        driver.Click(IDC_COMPANYTYPE_ASSOCIATION);
        driver.Click(IDC_COMPANYTYPE_NEXT);
    });
    // Has to exist before DoModal so that a message box shown during the write is recorded.
    CScriptedMessageBoxes boxes;
    CSelectCompanyTypeDlg dialog(0);
    dialog.m_DataFolder = dataFolder;
    dialog.m_OrgNo = "556677-8899";
    dialog.m_CompanyName = "Nord Bygg AB";
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_CompanyForm.GetValue(), 2);
    EXPECT_TRUE(boxes.Shown().empty()) << "nothing is shown";
    EXPECT_TRUE(fs::is_directory(Path("data/556677-8899/BOLAG.BIN")));
}

// The plain dialog reads the company's name from its file and writes it back: a name with
// double quotes stays as it was, round after round.
TEST_F(CompanyTypeDlgTest, ANameWithQuotesSurvivesTenRounds)
{
    const CString name = "Bygg \"Nord\" AB";
    // Form 0 means that no form has been chosen yet.
    ASSERT_TRUE(WriteBolagBin(CString(Path("data/556677-8899").c_str()), name, 0));
    const std::string file = Bytes("data/556677-8899/BOLAG.BIN");
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        // No form button is clicked, so the form saved is the preselected one, 1.
        QueueModalScript([&](CDialog& d) { CDialogDriver(d).Click(IDC_COMPANYTYPE_NEXT); });
        CSelectCompanyTypeDlg dialog(0);
        dialog.m_DataFolder = dataFolder;
        dialog.m_OrgNo = "556677-8899";
        // Each round starts from what the round before wrote, so a backslash or quote gained or
        // lost in one round would carry on into the next.
        dialog.m_CompanyName = ReadBolagBinCompanyName(CString(Path("data/556677-8899").c_str()), CString());
        EXPECT_EQ(dialog.m_CompanyName, name);
        ASSERT_EQ(dialog.DoModal(), IDOK);
    }
    // On disk the name stands in quotes, with each inner quote escaped by one backslash; the
    // doubled backslashes are C++ escaping.
    EXPECT_EQ(Bytes("data/556677-8899/BOLAG.BIN"), "#BOLAG \"Bygg \\\"Nord\\\" AB\"\r\n#COMPANYTYPE 1\r\n");
    // Shows that the dialog really rewrote the file, without which the name would survive
    // trivially.
    EXPECT_NE(file, Bytes("data/556677-8899/BOLAG.BIN")) << "the form changed from 0 to 1";
}

namespace {

// A stand-alone start: the company form comes from the company file.
class CStandaloneDataHost : public CProgramDataHost
{
public:
    bool IsCompanyEdition() const override { return true; }
    bool IsUnattended() const override { return false; }
};

} // namespace

TEST_F(CompanyTypeDlgTest, OpeningAClosingOfACompanyWithoutAFormAsksForIt)
{
    CStandaloneDataHost dataHost;
    CProgramOpenClosingHost openHost;
    // The hosts are locals of this test, so the previous ones are kept and put back before it
    // ends.
    CDataHost* previousData = SetDataHost(&dataHost);
    COpenClosingHost* previousOpen = SetOpenClosingHost(&openHost);
    RegisterCompanyParts();
    CArdenoApp app;

    const CString companyFolder = CString(Path("data/556677-8899").c_str());
    const CString closingFolder = companyFolder + "/2013";
    MakeDir("data/556677-8899/2013");
    // Form 0 in the company file is what makes the open ask.
    ASSERT_TRUE(WriteBolagBin(companyFolder, "Nord Bygg AB", 0));
    CBokfData& data = GetBokfData();
    data.Reset();
    data.SetClosingFolder(closingFolder + "/");
    data.m_IsOpen = 1;
    data.m_CompanyName = "Nord Bygg AB";
    ASSERT_TRUE(SaveClosingFile());
    // Empties the model after the save, so that what the open finds has to come from disk.
    data.Reset();
    const auto before = Files();

    COpenClosingRequest request;
    request.folder = closingFolder + "/";
    request.closingName = "2013";
    request.companyFolder = companyFolder;
    CShownDialog shown;
    QueueModalScript([&](CDialog& d) {
        shown = Look(d);
        CDialogDriver(d).Click(IDCANCEL);
    });
    CScriptedMessageBoxes boxes;
    EXPECT_NE(OpenClosingFolder(request), CLOSINGREAD_OK) << "Cancel stops the open";
    EXPECT_EQ(shown.title, "Välj företagsform");
    EXPECT_EQ(shown.orgNo, "556677-8899");
    EXPECT_EQ(shown.name, "Nord Bygg AB");
    EXPECT_EQ(data.m_IsOpen, 0);
    // The company file still holds form 0 too, which is why the second open below asks again.
    EXPECT_EQ(Files(), before) << "every file as it was";

    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        driver.Click(IDC_COMPANYTYPE_PARTNERSHIP);
        driver.Click(IDC_COMPANYTYPE_NEXT);
    });
    EXPECT_EQ(OpenClosingFolder(request), CLOSINGREAD_OK);
    // The chosen form reaches the running program's data as well as the company file.
    EXPECT_EQ(app.m_activeData.companyKind, 3);
    EXPECT_EQ(Bytes("data/556677-8899/BOLAG.BIN"), "#BOLAG \"Nord Bygg AB\"\r\n#COMPANYTYPE 3\r\n");
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);

    // The new-closing command's form reaches the open through the same registration.
    SetNewClosingCompanyForm(2);
    EXPECT_EQ(GetOpenClosingHost().GetChosenNewClosingForm(), 2);
    // Sets the chosen form back to 0, so that the 2 is not left behind for a later open.
    SetNewClosingCompanyForm(0);
    EXPECT_EQ(GetOpenClosingHost().GetChosenNewClosingForm(), 0);

    data.Reset();
    SetCompanyFormService(nullptr);
    SetOpenClosingHost(previousOpen);
    SetDataHost(previousData);
}
