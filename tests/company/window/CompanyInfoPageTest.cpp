// The company information page "Grunduppgifter" on a closing in a temporary data folder: the
// organisation number and the closing name moving their folders, the series checks with the
// closing transactions numbered again, the derived dates, the layouts the rule set allows,
// confirming and leaving the page, the last vouchers per series, and a picture of the page.

#include "company/ForetagsUppg.h"

#include "../../platform/os/TempHome.h"
#include "program/ArdenoApp.h"
#include "app/ModalContainerDlg.h"
#include "data/BokfData.h"
#include "data/Trans.h"
#include "data/TransHanterare.h"
#include "pages/accounts/TransDialogView.h"
#include "platform/gui/DialogTestDriver.h"
#include "pages/schedules/management/ProgramClosingHosts.h"
#include "system/CompanyFile.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"
#include "values/StrFormat.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

// The page with a folder move that the test can make fail.
class CTestCompanyInfoPage : public CForetagsUppg
{
public:
    // Read on each call of MoveFolder, so a test can change it between two entries on the same
    // open page.
    bool failMoves = false;
    // Counts the attempts, failed ones too. An entry refused by the page's own checks leaves it
    // unchanged, which tells that kind of refusal from one by the file system.
    int moves = 0;
    // Another program takes the lock file while the page has let it go.
    bool lockTakenMeanwhile = false;
    // Below zero while no second lock has been tried. The descriptor stays open for the life of
    // the page object, because a flock lock goes away when its last descriptor is closed.
    int otherLock = -1;

    // The page is a local of the test body, so the second lock is given up here, before the
    // fixture's TearDown unlocks and resets the closing.
    ~CTestCompanyInfoPage() override
    {
        if (otherLock >= 0)
            ::close(otherLock);
    }

protected:
    // Runs in the middle of the page's change. The lock file is opened through the closing
    // folder's path as it stands before the move, and LOCK_NB makes the attempt return at once
    // instead of hanging the test if the page still held the lock.
    bool MoveFolder(const CString& from, const CString& to) override
    {
        // Counted before anything can fail, so a refused move is included.
        ++moves;
        if (lockTakenMeanwhile) {
            otherLock = ::open((std::string(GetBokfData().GetClosingFolder().GetString()) + "DnLock.dat").c_str(),
                               O_RDWR | O_CREAT, 0666);
            ::flock(otherLock, LOCK_EX | LOCK_NB);
        }
        // With failMoves set the base class is not called at all: the folders on disk stay as they
        // were, and the page sees an ordinary failure.
        return !failMoves && CForetagsUppg::MoveFolder(from, to);
    }
};

// Gives dates a fixed, zero-padded form that can be compared as text, such as 2013-05-01. A date
// that is not set becomes the empty string instead of a row of zeros.
CString Ymd(const CPDate& date)
{
    if (!date.IsSet())
        return "";
    return StrFormat("%04d-%02d-%02d", date.GetYear(), date.GetMonth(), date.GetDay());
}

// True for files and folders alike. Any failure of stat counts as absent, not just a missing path.
bool PathIsThere(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// True when the closing folder's lock file is held by someone else than the caller.
bool LockHeld(const CString& closingFolder)
{
    // The file is opened anew on purpose. A flock lock belongs to the open file, not to the
    // process, so this descriptor collides even with a lock the page took in this same test
    // process. Without O_CREAT a missing lock file gives false and is not created by the question.
    const int fd = ::open((std::string(closingFolder.GetString()) + "DnLock.dat").c_str(), O_RDWR);
    if (fd < 0)
        return false;
    // LOCK_NB turns a lock held elsewhere into an immediate error. If the lock was free, this call
    // takes it for a moment and the close that follows gives it back, so asking changes nothing.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

// Sets up one open closing twice over, as folders on disk and as values in the global closing data
// and the application object. The two must agree, since the tests compare them after every entry
// that may move a folder.
class CompanyInfoPage : public TempHomeTest
{
protected:
    void SetUp() override
    {
        // The base class comes first here and last in TearDown, so the temporary home encloses
        // everything the fixture does.
        TempHomeTest::SetUp();
        // A fatal failure in SetUp makes the test framework skip the test body but still run
        // TearDown, so TearDown must cope with a setup that stopped halfway.
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        ClearModalScripts();
        // The host replaced here is kept so that TearDown can put it back.
        m_previousHost = SetDataHost(&m_dataHost);
        // Parents stand before their children, as the folders are made one at a time. The folder
        // "taget" is a second closing and "112233-4455" a second company, there to collide with a
        // typed name or number. The "bin" folder shows later that a closing's contents followed a
        // move.
        for (const char* dir : {"data", "data/556677-8899", "data/556677-8899/bokslut2012",
                                "data/556677-8899/bokslut2012/bin", "data/556677-8899/taget", "data/112233-4455"})
            MakeDir(dir);
        // The name and the kind written here are the same as those given to the application object
        // below.
        ASSERT_TRUE(WriteBolagBin(Company() + "/", "Nord Bygg AB", 1));
        // Standalone is the mode in which a new organisation number moves the company folder. The
        // test for the bureau product turns it off.
        app.m_standalone = true;
        // Folder values carry their closing slash, because file names are appended to them
        // directly, as LockHeld does.
        app.dataFolder = Company() + "/";
        app.m_activeData.orgNumber = "556677-8899";
        app.m_activeData.companyName = "Nord Bygg AB";
        app.m_activeData.customerNumber = "1001";
        app.m_activeData.companyKind = 1;

        // The closing data is one global object shared by the tests, so it is emptied before the
        // values of this closing go in.
        CBokfData& data = GetBokfData();
        data.Reset();
        data.SetClosingFolder(Company() + "/bokslut2012/");
        data.SetClosingName("bokslut2012");
        data.m_IsOpen = 1;
        data.m_FiscalYearStart = CPDate(2012, 1, 1);
        data.m_FiscalYearEnd = CPDate(2012, 12, 31);
        data.m_PrevYearStart = CPDate(2011, 1, 1);
        data.m_PrevYearEnd = CPDate(2011, 12, 31);
        data.SetPeriodType(PERIODTYPE_ANNUAL);
        // The booked series BT and the unbooked series BE both start at 1. The series test expects
        // exactly these values after each refused entry.
        data.m_BookedSeries = "BT";
        data.m_BookedSeriesStart.SetValue(1);
        data.m_UnbookedSeries = "BE";
        data.m_UnbookedSeriesStart.SetValue(1);
        data.SetUnbookedNumbering(1);
        data.m_BookkeepingProduct.SetValue(0);
        // The lock file lies in the closing folder, so the folder has to be set before this call.
        // From here on the closing is locked like one that is open, and the tests check that a
        // move ends with the lock taken again.
        ASSERT_TRUE(data.LockDataFolder());
        // Both stores are global as well. Vouchers left by an earlier test would change the counts
        // and the series that the page checks against.
        GetVoucherStore().Clear();
        GetClosingTransStore().Clear();
    }
    void TearDown() override
    {
        // Catches a dialog that opened without a script waiting for it, which no other check in
        // the test might notice.
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        GetVoucherStore().Clear();
        GetClosingTransStore().Clear();
        GetBokfData().UnlockDataFolder();
        GetBokfData().Reset();
        // The current host is a member of this fixture, so the earlier one must be back before the
        // fixture is destroyed.
        SetDataHost(m_previousHost);
        PumpGuiEvents();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }
    // Built from the number the fixture starts with and without a closing slash. After an accepted
    // change of number it still names the old folder, so tests that move the company build their
    // paths themselves.
    CString Company() const { return CString(Path("data/556677-8899").c_str()); }

    // Runs the page inside the modal container; the script drives it.
    static void RunPage(CBaseDialog2& page, const std::function<void(CDialogDriver&)>& script)
    {
        // The page is not a window of its own here. The container gives it a parent and the modal
        // loop.
        CModalContainerDlg container(&page);
        // Queued before DoModal, which does not return until the dialog ends. The captures by
        // reference hold because RunPage is still waiting in DoModal while the script runs.
        QueueModalScript([&](CDialog& d) {
            // The driver works on the page, not on the container that the script is handed, since
            // the control numbers belong to the page.
            CDialogDriver driver(page);
            script(driver);
            // An ASSERT inside a script leaves only the script, so the dialog is still ended here
            // and the test does not hang. The window is checked first because the script may
            // already have closed it.
            if (d.GetSafeHwnd())
                d.EndDialog(IDCANCEL);
        });
        container.DoModal();
    }
    // Types a whole entry as the user does: into the edit, then on to another control.
    static void Enter(CForetagsUppg& page, CDialogDriver& driver, int id, const char* text)
    {
        // Focus has to be in the field before the text changes, since the page judges an entry
        // when the field loses focus.
        if (CWnd* item = page.GetDlgItem(id))
            item->SetFocus();
        PumpGuiEvents();
        driver.SetText(id, text);
        // Giving the button focus does not press it. It merely takes the focus from the edit,
        // which makes the page check the entry and store it or put the old value back.
        if (CWnd* away = page.GetDlgItem(IDC_FU_SHOWSERIES))
            away->SetFocus();
        PumpGuiEvents();
    }
    // The message the last step showed; empty when it showed none.
    CString NewMessage(size_t& seen) const
    {
        // The caller's counter is both input and output. With seen at 1 and two messages recorded,
        // the second is returned and seen becomes 2. If one step shows several messages, just the
        // last is returned.
        const auto& shown = boxes.Shown();
        CString text = shown.size() > seen ? shown.back().text : CString();
        seen = shown.size();
        return text;
    }
    // Numbers run from 1 to count, so AddVouchers("A", 12) leaves A 12 as the last voucher. A
    // second call for the same series would start at 1 again.
    static void AddVouchers(const char* series, int count)
    {
        for (int n = 1; n <= count; ++n) {
            CTrans* trans = GetVoucherStore().AddTransaction(series);
            trans->m_Series = series;
            trans->m_Number.SetValue(n);
        }
    }

    CArdenoApp app;
    CProgramDataHost m_dataHost;
    CDataHost* m_previousHost = nullptr;
    // Records the message boxes in order instead of leaving them for a user to answer. The tests
    // read the texts and the number of boxes from it.
    CScriptedMessageBoxes boxes;
};

// ---- The organisation number and the closing name ----------------------------------------------------

TEST_F(CompanyInfoPage, TheOrganisationNumberIsCheckedAndAnAcceptedOneMovesTheCompanyFolder)
{
    // The cases run in order on one open page, each starting from what the one before left.
    // Refused entries must therefore leave everything unchanged, and the accepted number has to
    // come last.
    struct Case
    {
        const char* what;
        const char* typed;
        bool failMove;
        // The number expected afterwards, both in the application object and in the field. After a
        // refusal the field must show the old number again, not the text that was typed.
        const char* orgNo;
        const char* message;
        const char* companyFolder;
    };
    // The last two rows type the same number. The first time the move fails and the second time it
    // succeeds, which also shows that a failed move does not stop a later attempt.
    const Case cases[] = {
        {"the same number", "556677-8899", false, "556677-8899", "", "data/556677-8899"},
        {"emptied", "", false, "556677-8899", "Organisationsnummret kan ej vara tomt.", "data/556677-8899"},
        {"a slash", "5566/77-8899", false, "556677-8899",
         "Organisationsnummret får inte innehålla följande tecken /\\:*?\"<>|.", "data/556677-8899"},
        {"a full stop", "5566.778899", false, "556677-8899",
         "Organisationsnummret får inte innehålla följande tecken /\\:*?\"<>|.", "data/556677-8899"},
        {"an existing company", "112233-4455", false, "556677-8899",
         "Organisationsnummret som du angav är redan upptaget.", "data/556677-8899"},
        {"refused by the file system", "998877-6655", true, "556677-8899",
         "Kan inte ändra organisationsnummer. Inga filer i katalogen får vara öppna och namnet måste vara ett "
         "tillåtet katalognamn.",
         "data/556677-8899"},
        {"accepted, the blanks around it dropped", " 998877-6655 ", false, "998877-6655", "", "data/998877-6655"},
    };
    CTestCompanyInfoPage page;
    RunPage(page, [&](CDialogDriver& driver) {
        size_t seen = 0;
        for (const Case& c : cases) {
            // Set again for every case, because the same page object serves them all.
            page.failMoves = c.failMove;
            Enter(page, driver, IDC_FU_ORGNO, c.typed);
            EXPECT_EQ(NewMessage(seen), c.message) << c.what;
            EXPECT_EQ(app.m_activeData.orgNumber, c.orgNo) << c.what;
            EXPECT_EQ(driver.Text(IDC_FU_ORGNO), c.orgNo) << c.what;
            const std::string company = Path(c.companyFolder);
            // Looks for the folder inside the closing, so a newly made empty company folder would
            // not pass.
            EXPECT_TRUE(PathIsThere(company + "/bokslut2012/bin")) << c.what;
            EXPECT_EQ(ReadBolagBinCompanyName(company.c_str(), ""), "Nord Bygg AB") << c.what;
            // Together with the next line this demands that exactly one of the two company folders
            // exists: the company is moved, not copied.
            EXPECT_EQ(PathIsThere(Path("data/998877-6655")), std::string(c.orgNo) == "998877-6655") << c.what;
            EXPECT_EQ(PathIsThere(Path("data/556677-8899")), std::string(c.orgNo) == "556677-8899") << c.what;
            // The closing lies inside the company folder, so its stored path has to follow when
            // the company moves. A stale path would send later reads and writes to a folder that
            // is gone.
            EXPECT_EQ(GetBokfData().GetClosingFolder(), CString((company + "/bokslut2012/").c_str())) << c.what;
            EXPECT_EQ(app.dataFolder, CString((company + "/").c_str())) << c.what;
            // Two different questions: this asks what the closing data believes, the next asks the
            // system through a new descriptor. The page lets the lock go around a move, so both
            // must hold again whether the move worked or not.
            EXPECT_TRUE(GetBokfData().IsFolderLocked()) << c.what;
            EXPECT_TRUE(LockHeld(GetBokfData().GetClosingFolder())) << c.what << ": the lock is held again";
        }
        // Five of the seven entries stop earlier: the unchanged number and the four that are
        // refused with a message of their own.
        EXPECT_EQ(page.moves, 2) << "only the last two entries tried to move the folder";
    });
}

// Typed on the keyboard, the number takes the characters of its written forms only (digits,
// one "-" or "+"; six digits get their hyphen at once) and no more than its longest form of
// 13 characters; the letters and the rest of a long text never reach it.
TEST_F(CompanyInfoPage, TheOrganisationNumberTakesOnlyItsOwnCharactersFromTheKeyboard)
{
    struct Case
    {
        const char* typed;  // 45 characters
        const char* shown;
    };
    // In the first row the hyphen comes by itself after 556812, and the typed one must not add a
    // second. In the second, 19460315-1234 fills all 13 characters, so the digits of 5568123458
    // find no room. In the third a blank stands where the hyphen belongs; it is dropped, and
    // 998877 gets its hyphen without one being typed.
    const Case cases[] = {
        {"Org.nr 556812-3458 Bjorkasens Snickeri AB xyz", "556812-3458"},
        {"19460315-1234 och 5568123458 och mer text har", "19460315-1234"},
        {"abcdefghijklmnopqrstuvwxyz 998877 6655 ABCDEF", "998877-6655"},
    };
    CTestCompanyInfoPage page;
    RunPage(page, [&](CDialogDriver& driver) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            // Guards the table itself: each text must be far longer than the field's limit, or the
            // row would not test the limit.
            ASSERT_EQ(std::string(c.typed).size(), 45u);
            CWnd* field = page.GetDlgItem(IDC_FU_ORGNO);
            ASSERT_NE(field, nullptr);
            field->SetFocus();
            PumpGuiEvents();
            // Selects the whole content so that the Delete key below empties the field. Otherwise
            // the number of the previous row would stay in front of the new keys.
            field->SendMessage(EM_SETSEL, 0, -1);
            // Sends real key events. Enter sets the text in one step and so would not show how the
            // field treats each single character.
            wxUIActionSimulator sim;
            sim.Char(WXK_DELETE);
            sim.Text(c.typed);
            // The display hands the keys back in their own time: the last digit's arrival.
            WaitForGui([&] { return driver.Text(IDC_FU_ORGNO) == CString(c.shown); });
            // The wait can end while keys are still under way. In the first row the number is
            // complete before the name after it has arrived, so the rest is let in before the
            // field is compared.
            PumpGuiEvents();
            EXPECT_EQ(driver.Text(IDC_FU_ORGNO), CString(c.shown));
            // The loop variable is a reference into the table, so this address comparison is true
            // for the first row only and one picture is saved.
            if (&c == cases) {
                EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/organisationsnummer-tangenter.png"));
            }
            // Leaving the field with Tab makes the page take the number, as the move of focus does
            // in Enter.
            sim.Char(WXK_TAB);
            WaitForGui([&] { return app.m_activeData.orgNumber == CString(c.shown); });
            EXPECT_EQ(app.m_activeData.orgNumber, CString(c.shown)) << "the number the page took";
            EXPECT_TRUE(boxes.Shown().empty()) << boxes.LastText();
        }
    });
    // Every row was accepted, so the company folder has moved three times and must end under the
    // last number with the closing still inside.
    EXPECT_TRUE(PathIsThere(Path("data/998877-6655/bokslut2012/bin")));
}

TEST_F(CompanyInfoPage, TheClosingNameIsCheckedAndAnAcceptedOneRenamesTheClosingFolder)
{
    // As with the organisation number, the rows build on one another and the accepted name stands
    // last.
    struct Case
    {
        const char* what;
        const char* typed;
        bool failMove;
        const char* name;
        const char* message;
    };
    // In the first row the name counts as unchanged: no message, no move, and the field goes back
    // to the stored spelling.
    const Case cases[] = {
        {"equal apart from letter case", "BOKSLUT2012", false, "bokslut2012", ""},
        {"a full stop", "bok.2012", false, "bokslut2012", "Namnet får inte innehålla följande tecken /\\:*?\"<>|."},
        {"a closing that exists", "taget", false, "bokslut2012", "Namnet som du angav är redan upptaget."},
        {"refused by the file system", "nytt2012", true, "bokslut2012",
         "Kan inte döpa om katalog till angivet namn. Namnet måste vara ett tillåtet katalognamn."},
        {"accepted, the blanks around it dropped", "  nytt2012  ", false, "nytt2012", ""},
    };
    CTestCompanyInfoPage page;
    RunPage(page, [&](CDialogDriver& driver) {
        size_t seen = 0;
        for (const Case& c : cases) {
            page.failMoves = c.failMove;
            Enter(page, driver, IDC_FU_CLOSINGNAME, c.typed);
            EXPECT_EQ(NewMessage(seen), c.message) << c.what;
            EXPECT_EQ(GetBokfData().GetClosingName(), c.name) << c.what;
            EXPECT_EQ(driver.Text(IDC_FU_CLOSINGNAME), c.name) << c.what;
            const std::string folder = Path("data/556677-8899/") + c.name;
            EXPECT_TRUE(PathIsThere(folder + "/bin")) << c.what;
            EXPECT_EQ(PathIsThere(Path("data/556677-8899/nytt2012")), std::string(c.name) == "nytt2012") << c.what;
            // The neighbouring closing must be there after every row, above all after its own name
            // was typed.
            EXPECT_TRUE(PathIsThere(Path("data/556677-8899/taget"))) << c.what;
            EXPECT_EQ(GetBokfData().GetClosingFolder(), CString((folder + "/").c_str())) << c.what;
            EXPECT_TRUE(LockHeld(GetBokfData().GetClosingFolder())) << c.what << ": the lock is held again";
        }
        // The refused and the accepted "nytt2012". The other three rows end before the folder is
        // touched.
        EXPECT_EQ(page.moves, 2);
    });
}

TEST_F(CompanyInfoPage, AClosingWhoseLockAnotherProgramTookDuringAMoveTakesNoMoreChanges)
{
    CTestCompanyInfoPage page;
    RunPage(page, [&](CDialogDriver& driver) {
        // Checked beforehand, so that the refusals at the end can only come from what happens in
        // between.
        EXPECT_TRUE(page.CanChangeControl(IDC_FU_COMPANY));
        // Both switches are needed. The failed move leaves the closing under its old name, where
        // the other descriptor now holds the lock the page wants back.
        page.failMoves = true;
        page.lockTakenMeanwhile = true;
        Enter(page, driver, IDC_FU_CLOSINGNAME, "nytt2012");
        // The first message is about the name, and at least one more must follow. The assertion
        // also protects the indexing below.
        ASSERT_GE(boxes.Shown().size(), 2u);
        EXPECT_EQ(boxes.Shown()[0].text,
                  "Kan inte döpa om katalog till angivet namn. Namnet måste vara ett tillåtet katalognamn.");
        EXPECT_FALSE(GetBokfData().IsFolderLocked());
        EXPECT_EQ(GetBokfData().GetClosingName(), "bokslut2012");
        // A plain field, a series field and a numbering option: without the lock the page has to
        // refuse each of them, not merely the name that started it.
        for (int id : {IDC_FU_COMPANY, IDC_FU_SERIES, IDC_FU_MAINNUMBERED})
            EXPECT_FALSE(page.CanChangeControl(id)) << id;
    });
}

// ---- The number series of the closing transactions -----------------------------------------------------

TEST_F(CompanyInfoPage, TheSeriesAndStartNumbersAreCheckedAndTheClosingTransactionsNumberedAgain)
{
    // The vouchers make "A" an occupied series, which one of the rows below tries to take for the
    // unbooked series.
    AddVouchers("A", 12);
    for (int i = 0; i < 2; ++i)
        GetClosingTransStore().AddTransaction("BT");
    GetClosingTransStore().Renumber();
    struct Case
    {
        const char* what;
        // The field that is typed into. The expected values after it describe the whole state, so
        // a row also shows that the other fields were left alone.
        int id;
        const char* typed;
        const char* series;
        const char* unbooked;
        int start;
        const char* message;
    };
    // The last two rows add up: "X" renames the series while it still starts at 1, and "50" then
    // moves the start, so the transactions end as X 50 and X 51.
    const Case cases[] = {
        {"both series alike", IDC_FU_SERIES, "BE", "BT", "BE", 1, "Verifikationsserierna måste ha olika namn."},
        {"alike apart from letter case", IDC_FU_UNBOOKED_SERIES, "bt", "BT", "BE", 1,
         "Verifikationsserierna måste ha olika namn."},
        {"the series emptied", IDC_FU_SERIES, "", "BT", "BE", 1, "Namnet på verifikationsserien måste anges."},
        {"the unbooked series emptied", IDC_FU_UNBOOKED_SERIES, "", "BT", "BE", 1,
         "Namnet på verifikationsserien måste anges."},
        {"an imported voucher's series", IDC_FU_UNBOOKED_SERIES, "A", "BT", "BE", 1, "Namnet anväds redan på en serie."},
        {"the start number emptied", IDC_FU_SERIES_START, "", "BT", "BE", 1, "Verifikationsnummer måste anges."},
        {"a new series", IDC_FU_SERIES, "X", "X", "BE", 1, ""},
        {"a new start number", IDC_FU_SERIES_START, "50", "X", "BE", 50, ""},
    };
    CTestCompanyInfoPage page;
    RunPage(page, [&](CDialogDriver& driver) {
        size_t seen = 0;
        const CBokfData& data = GetBokfData();
        for (const Case& c : cases) {
            Enter(page, driver, c.id, c.typed);
            EXPECT_EQ(NewMessage(seen), c.message) << c.what;
            EXPECT_EQ(data.m_BookedSeries, c.series) << c.what;
            EXPECT_EQ(data.m_UnbookedSeries, c.unbooked) << c.what;
            EXPECT_EQ(data.m_BookedSeriesStart.GetValue(), c.start) << c.what;
            EXPECT_EQ(driver.Text(IDC_FU_SERIES), c.series) << c.what;
            EXPECT_EQ(driver.Text(IDC_FU_UNBOOKED_SERIES), c.unbooked) << c.what;
            EXPECT_EQ(driver.Text(IDC_FU_SERIES_START), StrFormat("%d", c.start)) << c.what;
            CTransHanterare& closing = GetClosingTransStore();
            ASSERT_EQ(closing.GetCount(), 2);
            // Checked after the refusals too, where the two transactions must still be BT 1 and BT
            // 2. Each number is the start number plus the position, so a change of start has to
            // reach both.
            for (int i = 0; i < 2; ++i) {
                EXPECT_EQ(closing.GetTransaction(i)->m_Series, c.series) << c.what;
                EXPECT_EQ(closing.GetTransaction(i)->m_Number.GetValue(), c.start + i) << c.what;
            }
        }
    });
}

TEST_F(CompanyInfoPage, TheSeriesCannotChangeWhileAClosingTransactionIsBeingEdited)
{
    struct Case
    {
        int state;
        bool seriesMayChange;
    };
    // The state is a set of flags. Saved alone allows the change; the last row shows that one more
    // flag beside it is enough to block it.
    const Case cases[] = {{kRecordSaved, true}, {kRecordNew, false}, {kRecordEditing, false}, {kRecordChanged, false},
                          {kRecordSaved | kRecordExtra, false}};
    CTestCompanyInfoPage page;
    RunPage(page, [&](CDialogDriver&) {
        // Not shown and not handed to the page: it is enough that the view exists and has a record
        // state for the page to take it into account.
        CTransDialogView transactions;
        for (const Case& c : cases) {
            transactions.m_nRecordState = c.state;
            // Each of the four refused series fields shows the message once, and the company name
            // shows none, so the count must grow by exactly four, or by zero when the change is
            // allowed.
            const size_t before = boxes.Shown().size();
            for (int id : {IDC_FU_SERIES, IDC_FU_UNBOOKED_SERIES, IDC_FU_SERIES_START, IDC_FU_UNBOOKED_START})
                EXPECT_EQ(page.CanChangeControl(id), c.seriesMayChange) << c.state << " " << id;
            EXPECT_TRUE(page.CanChangeControl(IDC_FU_COMPANY)) << c.state;
            EXPECT_EQ(boxes.Shown().size() - before, c.seriesMayChange ? 0u : 4u) << c.state;
            if (!c.seriesMayChange) {
                EXPECT_EQ(boxes.LastText(), "Denna ändring kan ej genomföras eftersom en bokslutstransaktion är i ändra "
                                            "eller ny läge. Gå till bokslutstransaktionerna, välj visa lista och prova igen.");
            }
        }
        for (int id : {IDC_FU_CHART, IDC_FU_KIND, IDC_FU_KIND2})
            EXPECT_FALSE(page.CanChangeControl(id)) << "a display text " << id;
    });
}

// ---- Dates and layouts ------------------------------------------------------------------------------------

TEST_F(CompanyInfoPage, TheFiscalYearStartMovesTheOtherDatesAndTheOtherDatesMoveNothing)
{
    CTestCompanyInfoPage page;
    RunPage(page, [&](CDialogDriver& driver) {
        const CBokfData& data = GetBokfData();
        // From this start the year ends one day before the next 1 May, on 2014-04-30, and the
        // previous year is the same span one year earlier, 2012-05-01 to 2013-04-30.
        Enter(page, driver, IDC_FU_START, "2013-05-01");
        EXPECT_EQ(Ymd(data.m_FiscalYearStart), "2013-05-01");
        EXPECT_EQ(Ymd(data.m_FiscalYearEnd), "2014-04-30");
        EXPECT_EQ(Ymd(data.m_PrevYearStart), "2012-05-01");
        EXPECT_EQ(Ymd(data.m_PrevYearEnd), "2013-04-30");
        EXPECT_NE(driver.Text(IDC_FU_END).Find("2014"), -1) << driver.Text(IDC_FU_END);
        // This makes a year of fourteen months. The dates must stand as typed, with no correction
        // of the start or of the previous year.
        Enter(page, driver, IDC_FU_END, "2014-06-30");
        EXPECT_EQ(Ymd(data.m_FiscalYearEnd), "2014-06-30");
        EXPECT_EQ(Ymd(data.m_FiscalYearStart), "2013-05-01");
        EXPECT_EQ(Ymd(data.m_PrevYearStart), "2012-05-01");
        EXPECT_EQ(Ymd(data.m_PrevYearEnd), "2013-04-30");
    });
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(CompanyInfoPage, AFirstFiscalYearShowsNoPreviousYear)
{
    CBokfData& data = GetBokfData();
    // A first year of sixteen months. The two dates built without arguments hold no value, which
    // is how a closing without a previous year looks to the page.
    data.m_FiscalYearStart = CPDate(2012, 9, 1);
    data.m_FiscalYearEnd = CPDate(2013, 12, 31);
    data.m_PrevYearStart = CPDate();
    data.m_PrevYearEnd = CPDate();
    CTestCompanyInfoPage page;
    RunPage(page, [&](CDialogDriver& driver) {
        EXPECT_EQ(driver.Text(IDC_FU_START), "2012-09-01");
        EXPECT_EQ(driver.Text(IDC_FU_END), "2013-12-31");
        EXPECT_EQ(driver.Text(IDC_FU_PREVSTART), "");
        EXPECT_EQ(driver.Text(IDC_FU_PREVEND), "");
        // Leaving the page's other fields keeps the closing without one.
        Enter(page, driver, IDC_FU_END, "2013-12-31");
        // An empty field must be stored as no date. Otherwise the closing would gain a previous
        // year simply because someone passed through the page.
        EXPECT_FALSE(data.m_PrevYearStart.HoldsValue());
        EXPECT_FALSE(data.m_PrevYearEnd.HoldsValue());
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/grunduppgifter-forsta-aret.png"));
    });
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(CompanyInfoPage, TheRuleSetLimitsTheStatementLayouts)
{
    struct Case
    {
        const char* what;
        int framework;
        int electronic;
        // For the income statement 0 is by nature of expense, 1 by function and 2 abridged, as the
        // choice of button further down shows. The values ending in In are stored before the page
        // opens, those ending in Out are expected once it has closed.
        int incomeIn, balanceIn;
        int incomeOut, balanceOut;
        bool functionEnabled, abridgedIncomeEnabled, balanceShown, abridgedBalanceEnabled;
    };
    // A choice the rule set does not offer falls back to 0: by function under K2, abridged under
    // K2 filed electronically. A hidden balance sheet choice also becomes 0, as in the last two
    // rows. The second row keeps its stored 2 although the abridged balance button is disabled
    // there.
    const Case cases[] = {
        {"K2", FRAMEWORK_K2, 0, 1, 2, 0, 2, false, true, true, true},
        {"K2 filed electronically", FRAMEWORK_K2, 1, 2, 2, 0, 2, false, false, true, false},
        {"K2 filed electronically, nature of expense", FRAMEWORK_K2, 1, 0, 0, 0, 0, false, false, true, false},
        {"general rules", FRAMEWORK_NONE, 0, 1, 2, 1, 0, true, true, false, true},
        {"K3", FRAMEWORK_K3, 1, 2, 2, 2, 0, true, true, false, true},
    };
    for (const Case& c : cases) {
        CBokfData& data = GetBokfData();
        data.m_Framework = c.framework;
        data.m_ElectronicReport.SetValue(c.electronic);
        data.m_IncomeStatementForm.SetValue(c.incomeIn);
        data.m_ClosingOption2.SetValue(c.balanceIn);
        // A new page for each row, built after the values are set, so that it opens with the row's
        // rule set.
        CTestCompanyInfoPage page;
        RunPage(page, [&](CDialogDriver& driver) {
            // A control that does not exist counts as disabled instead of being followed as a null
            // pointer.
            auto enabled = [&](int id) { return driver.Item(id) && driver.Item(id)->IsWindowEnabled(); };
            EXPECT_EQ(enabled(IDC_FU_IS_FUNCTION), c.functionEnabled) << c.what;
            EXPECT_EQ(enabled(IDC_FU_IS_ABRIDGED), c.abridgedIncomeEnabled) << c.what;
            EXPECT_EQ(driver.Item(IDC_FU_BS_FULL)->IsWindowVisible() != FALSE, c.balanceShown) << c.what;
            if (c.balanceShown) {
                EXPECT_EQ(enabled(IDC_FU_BS_ABRIDGED), c.abridgedBalanceEnabled) << c.what;
            }
            // Turns the expected form into its button. Checking it while the page is open shows
            // that the user sees the corrected choice, and the checks after RunPage show that it
            // was stored as well.
            const int checked = c.incomeOut == 0 ? IDC_FU_IS_NATURE : c.incomeOut == 1 ? IDC_FU_IS_FUNCTION : IDC_FU_IS_ABRIDGED;
            EXPECT_TRUE(page.IsDlgButtonChecked(checked)) << c.what;
        });
        EXPECT_EQ(data.m_IncomeStatementForm.GetValue(), c.incomeOut) << c.what;
        EXPECT_EQ(data.m_ClosingOption2.GetValue(), c.balanceOut) << c.what;
    }
}

TEST_F(CompanyInfoPage, EmployeesNeedQuistraAndTheUnbookedSeriesItsNumbering)
{
    struct Case
    {
        const char* what;
        int product;
        int unbookedNumbering;
        int employeesIn;
        bool employeesEnabled;
        int employeesOut;
        bool unbookedEnabled;
    };
    // The two rules are independent. The product alone decides whether the employees box can be
    // used, and the numbering alone decides about the unbooked fields; the second row has one
    // without the other. In the last row the box is enabled and stays unticked.
    const Case cases[] = {
        {"Quistra keeps the employees", 3, 1, 1, true, 1, true},
        {"an SIE file clears them", 0, 1, 1, false, 0, true},
        {"Pellor clears them", 1, 0, 1, false, 0, false},
        {"no unbooked numbering", 3, 0, 0, true, 0, false},
    };
    for (const Case& c : cases) {
        CBokfData& data = GetBokfData();
        data.m_BookkeepingProduct.SetValue(c.product);
        data.SetUnbookedNumbering(c.unbookedNumbering);
        data.m_CompanyOption[2].SetValue(c.employeesIn);
        CTestCompanyInfoPage page;
        RunPage(page, [&](CDialogDriver& driver) {
            EXPECT_EQ(driver.Item(IDC_FU_EMPLOYEES)->IsWindowEnabled() != FALSE, c.employeesEnabled) << c.what;
            EXPECT_EQ(page.IsDlgButtonChecked(IDC_FU_EMPLOYEES) != 0, c.employeesOut == 1) << c.what;
            for (int id : {IDC_FU_UNBOOKED_SERIES, IDC_FU_UNBOOKED_START})
                EXPECT_EQ(driver.Item(id)->IsWindowEnabled() != FALSE, c.unbookedEnabled) << c.what << " " << id;
        });
        // Greying the box out is not enough: the stored option must be cleared too, or a choice
        // the user can no longer see would stay in force.
        EXPECT_EQ(data.m_CompanyOption[2].GetValue(), c.employeesOut) << c.what;
    }
}

TEST_F(CompanyInfoPage, StartedByTheBureauProductTheNumberOnlyMayNotBecomeEmpty)
{
    app.m_standalone = false;
    CTestCompanyInfoPage page;
    RunPage(page, [&](CDialogDriver& driver) {
        // The cast reaches the edit behind the field object, as the read-only state belongs to
        // that control.
        auto* customer = dynamic_cast<CPEdit*>(page.m_customer.GetCtrl());
        ASSERT_NE(customer, nullptr);
        EXPECT_TRUE(customer->IsReadOnly()) << "the customer number is the bureau product's";
        size_t seen = 0;
        Enter(page, driver, IDC_FU_ORGNO, "");
        EXPECT_EQ(NewMessage(seen), "Organisationsnummret kan ej vara tomt.");
        EXPECT_EQ(app.m_activeData.orgNumber, "556677-8899");
        // Standalone, the same entry is refused because that company's folder exists. Here the
        // number is taken without looking at the folders.
        Enter(page, driver, IDC_FU_ORGNO, "112233-4455");
        EXPECT_EQ(NewMessage(seen), "") << "an existing folder does not matter";
        EXPECT_EQ(app.m_activeData.orgNumber, "112233-4455");
        // Number and folder may differ in this mode: the company stays in its old folder under the
        // new number.
        EXPECT_EQ(page.moves, 0);
        EXPECT_TRUE(PathIsThere(Path("data/556677-8899/bokslut2012/bin")));
    });
}

TEST_F(CompanyInfoPage, TheChangeNoticeShowsTheVouchersReadSince)
{
    CTestCompanyInfoPage page;
    RunPage(page, [&](CDialogDriver& driver) {
        EXPECT_EQ(driver.Text(IDC_FU_VOUCHERCOUNT), "Antal inlästa verifikationer: 0");
        AddVouchers("A", 4);
        // The sources stand in one text with a tab between them, the SIE 2 file first and the SIE
        // 4 file second. With nothing after the tab the second display stays empty.
        GetBokfData().m_SieImportSources = "/home/anna/sie/saldon.se\t";
        // SendMessage returns when the page has handled the notice, so the texts can be read on
        // the next line without waiting.
        page.SendMessage(WM_CLOSINGDATA_CHANGED, 0, 0);
        EXPECT_EQ(driver.Text(IDC_FU_VOUCHERCOUNT), "Antal inlästa verifikationer: 4");
        EXPECT_EQ(driver.Text(IDC_FU_SIE2SOURCE), "/home/anna/sie/saldon.se");
        EXPECT_EQ(driver.Text(IDC_FU_SIE4SOURCE), "");
    });
}

// ---- Confirming and leaving ---------------------------------------------------------------------------------

TEST_F(CompanyInfoPage, AnInterimReportNeedsItsMonthsAndItsPeriodEndFollowsThem)
{
    CBokfData& data = GetBokfData();
    data.SetPeriodType(PERIODTYPE_INTERIM);
    data.m_FiscalYearStart = CPDate(2013, 1, 1);
    data.m_FiscalYearEnd = CPDate(2013, 12, 31);
    data.m_PrevYearStart = CPDate(2012, 1, 1);
    data.m_PrevYearEnd = CPDate(2012, 12, 31);
    // From 2012-01-01 to 2012-06-30 is six months. The page derives the month count it shows from
    // this date.
    data.m_PrevPeriodEnd = CPDate(2012, 6, 30);
    CTestCompanyInfoPage page;
    RunPage(page, [&](CDialogDriver& driver) {
        EXPECT_EQ(driver.Text(IDC_FU_KIND), "Delårsrapport");
        EXPECT_EQ(driver.Text(IDC_FU_PREVMONTHS), "6");
        EXPECT_TRUE(driver.Item(IDC_FU_MONTHS)->IsWindowVisible());
        Enter(page, driver, IDC_FU_MONTHS, "0");
        // Starts from the boxes shown so far, so that only what OnPageOK itself says is compared.
        size_t seen = boxes.Shown().size();
        page.OnPageOK();
        EXPECT_EQ(NewMessage(seen), "Du måste ange hur många månader delårsrapporten ska omfatta.");
        EXPECT_EQ(CWnd::GetFocus(), driver.Item(IDC_FU_MONTHS));
        // The return value is 0 even though something is wrong. The faults are found in the list
        // of checks, each with the control it concerns.
        EXPECT_EQ(page.ValidateAndStore(), 0);
        ASSERT_EQ(page.m_validation.GetCheckCount(), 1);
        EXPECT_EQ(page.m_validation.GetCheck(0).controlId, IDC_FU_MONTHS);

        Enter(page, driver, IDC_FU_MONTHS, "4");
        Enter(page, driver, IDC_FU_PREVMONTHS, "");
        EXPECT_EQ(page.ValidateAndStore(), 0);
        // The list is made anew by each call: the check from the missing months is gone now that
        // they are filled in.
        EXPECT_EQ(page.m_validation.GetCheckCount(), 0) << "an empty previous count is accepted";
        // Four months from 2013-01-01 end on the last day of April.
        EXPECT_EQ(Ymd(data.m_PeriodEnd), "2013-04-30");
        seen = boxes.Shown().size();
        page.OnPageOK();
        EXPECT_EQ(NewMessage(seen), "");
    });
}

TEST_F(CompanyInfoPage, AStartNumberZeroIsRefusedAndAnAnnualClosingEndsWithItsYear)
{
    CBokfData& data = GetBokfData();
    // A period end in the middle of the year, which an annual closing must not keep.
    data.m_PeriodEnd = CPDate(2012, 6, 30);
    CTestCompanyInfoPage page;
    RunPage(page, [&](CDialogDriver& driver) {
        EXPECT_EQ(driver.Text(IDC_FU_KIND), "Årsbokslut");
        EXPECT_FALSE(driver.Item(IDC_FU_MONTHS)->IsWindowVisible());
        EXPECT_FALSE(driver.Item(IDC_FU_MONTHS_UNIT)->IsWindowVisible());
        size_t seen = 0;
        // Leaving the field only demands that something stands there. That the number is usable is
        // judged when the page is confirmed or stored.
        Enter(page, driver, IDC_FU_SERIES_START, "0");
        EXPECT_EQ(NewMessage(seen), "") << "a number is there";
        page.OnPageOK();
        EXPECT_EQ(NewMessage(seen), "Felaktigt tal angivet.");
        EXPECT_EQ(CWnd::GetFocus(), driver.Item(IDC_FU_SERIES_START));
        EXPECT_EQ(page.ValidateAndStore(), 0);
        ASSERT_EQ(page.m_validation.GetCheckCount(), 1);
        // The same fault has two texts: a short one in the box from OnPageOK, and this one, which
        // names the field, in the list of checks.
        EXPECT_EQ(page.m_validation.GetCheck(0).text, "Startnr på bokslutstransaktionerna måste anges.");
        EXPECT_EQ(page.m_validation.GetCheck(0).controlId, IDC_FU_SERIES_START);
    });
    // The period ends follow their fiscal years even though the start number was still zero when
    // the page was last stored.
    EXPECT_EQ(Ymd(data.m_PeriodEnd), "2012-12-31");
    EXPECT_EQ(Ymd(data.m_PrevPeriodEnd), "2011-12-31");
    EXPECT_TRUE(data.IsModified());
}

TEST_F(CompanyInfoPage, ANewCompanyNameIsWrittenToTheCompanyFileWhenItCanBe)
{
    const std::string file = Path("data/556677-8899/BOLAG.BIN");
    CTestCompanyInfoPage page;
    RunPage(page, [&](CDialogDriver& driver) {
        Enter(page, driver, IDC_FU_COMPANY, "Nord Bygg Holding AB");
        EXPECT_EQ(app.m_activeData.companyName, "Nord Bygg Holding AB");
        // The closing's copy, which the frame title and the schedules' page headers show.
        EXPECT_EQ(GetBokfData().m_CompanyName, "Nord Bygg Holding AB");
        // A folder in the file's place: the file cannot be written.
        ASSERT_EQ(::unlink(file.c_str()), 0);
        ASSERT_EQ(::mkdir(file.c_str(), 0755), 0);
        page.ValidateAndStore();
        EXPECT_TRUE(boxes.Shown().empty()) << boxes.LastText();
        ASSERT_EQ(::rmdir(file.c_str()), 0);
        // The old file was deleted above, so this call has to write a complete one. That is why
        // the company kind is read back along with the name.
        page.ValidateAndStore();
        EXPECT_EQ(ReadBolagBinCompanyName(Company(), ""), "Nord Bygg Holding AB");
        EXPECT_EQ(ReadBolagBinCompanyType(Company(), ""), "1");
    });
}

TEST_F(CompanyInfoPage, TheSeriesButtonNamesTheLastVoucherOfEverySeries)
{
    // Series of different length, so that the total of 15 and the last number of each series
    // cannot be mistaken for one another.
    AddVouchers("A", 12);
    AddVouchers("B", 3);
    GetBokfData().m_SieImportSources = "C:\\Bokforing\\Kunder\\Nord Bygg AB\\Arkiv\\2012\\SIE\\saldon.se\t/home/anna/sie/ver.se";
    CTestCompanyInfoPage page;
    RunPage(page, [&](CDialogDriver& driver) {
        EXPECT_EQ(driver.Text(IDC_FU_VOUCHERCOUNT), "Antal inlästa verifikationer: 15");
        EXPECT_EQ(driver.Text(IDC_FU_SIE4SOURCE), "/home/anna/sie/ver.se");
        driver.Click(IDC_FU_SHOWSERIES);
        PumpGuiEvents();
        EXPECT_EQ(boxes.LastText(), "Senaste använda verifikation i serier: A 12, B 3");
    });
}

TEST_F(CompanyInfoPage, PictureOfAnInterimReport)
{
    CBokfData& data = GetBokfData();
    data.SetPeriodType(PERIODTYPE_INTERIM);
    data.m_PeriodEnd = CPDate(2012, 8, 31);
    data.m_PrevPeriodEnd = CPDate(2011, 8, 31);
    data.m_IncomeHeadingCurrent = "jan-aug";
    // The first path is too long for its display, so the page has to shorten it. The checks want
    // the dots in it and the 14 characters of the file name whole at the end.
    data.m_SieImportSources =
        "/home/anna/Bokforing/Kunder/Nord Bygg AB/Arkiv/2012/SIE/Exporter/saldon_2012.se\t/home/anna/sie/ver.se";
    AddVouchers("A", 12);
    CTestCompanyInfoPage page;
    RunPage(page, [&](CDialogDriver& driver) {
        const CString shown = driver.Text(IDC_FU_SIE2SOURCE);
        EXPECT_NE(shown.Find("..."), -1) << shown;
        EXPECT_EQ(shown.Right(14), "saldon_2012.se") << shown;
        EXPECT_EQ(driver.Text(IDC_FU_CHART), "BAS 95/96");
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/grunduppgifter.png"));
    });
}

} // namespace

// ---- The page in the main window -------------------------------------------------------------------------

#include "../../mainwindow/RunningProgram.h"
#include "app/PageViewTable.h"
#include "app/StartupRegistry.h"
#include "data/ClosingFile.h"
#include "data/OpenClosing.h"
#include "pages/accounts/AccountPagesRegistration.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "mainwindow/GrundDialogView.h"
#include "mainwindow/MainPageView.h"

namespace {

// Runs the page inside the started program, where the navigator creates it and leaving it stores
// it, with no modal container and no direct call from the test.
class CompanyInfoInMainWindow : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        // The views and pages are registered before the program starts. TearDown empties the table
        // and the registry again, so each test begins by registering them itself.
        RegisterMainWindow();
        RegisterMainPageViews();
        RegisterAccountPages();
        RegisterCompanyInfoPage();
        ResetClosingModel();
        ASSERT_TRUE(StartProgramForPages(m_app, m_frame));
        m_previousHost = SetDataHost(&m_dataHost);
    }
    void TearDown() override
    {
        // The fixture's host is taken out first, then the program ends, and only after that are
        // the tables and the closing data it worked with reset.
        SetDataHost(m_previousHost);
        EndProgram(m_app);
        GetStartupRegistry().Reset();
        GetPageViewTable().Reset();
        ResetClosingModel();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }

    std::unique_ptr<CArdenoApp> m_app;
    // Filled in by StartProgramForPages together with m_app. The fixture does not delete it.
    CMainFrame* m_frame = nullptr;
    CProgramDataHost m_dataHost;
    CDataHost* m_previousHost = nullptr;
    CScriptedMessageBoxes boxes;
};

TEST_F(CompanyInfoInMainWindow, Page11002ShowsTheCompanyAndLeavingItWritesTheCompanyFile)
{
    const std::string company = Path("data/556677-8899");
    std::filesystem::create_directories(company + "/2013/bin");
    ASSERT_TRUE(WriteBolagBin((company + "/").c_str(), "Åkeri AB", 1));
    CBokfData& data = GetBokfData();
    // The closing is put together in the global data, saved to its folder and then wiped by the
    // second Reset. What the page shows later has therefore been read back from the file.
    data.Reset();
    data.SetClosingFolder((company + "/2013/").c_str());
    data.m_IsOpen = 1;
    data.m_FiscalYearStart = CPDate(2013, 1, 1);
    data.m_FiscalYearEnd = CPDate(2013, 12, 31);
    data.SetPeriodType(PERIODTYPE_ANNUAL);
    data.m_BookedSeriesStart.SetValue(1);
    ASSERT_TRUE(SaveClosingFile());
    data.Reset();
    COpenClosingRequest request;
    request.folder = (company + "/2013/").c_str();
    request.closingName = "2013";
    // Opens without questions to the user, as no script is waiting to answer a dialog. A result of
    // 0 means that the closing was opened.
    request.interactive = false;
    ASSERT_EQ(OpenClosingFolder(request), 0);
    // The open of the main frame names the closing after its folder.
    data.SetClosingName("2013");
    m_app->m_standalone = true;
    m_app->dataFolder = (company + "/").c_str();
    m_app->m_activeData.orgNumber = "556677-8899";
    m_app->m_activeData.companyName = "Åkeri AB";
    m_app->m_activeData.companyKind = 1;
    RebuildNavigator();
    // What the start and the open told is not the page's.
    const size_t before = boxes.Shown().size();

    ASSERT_TRUE(ShowNavigatorPage(kCompanyInfoPageId));
    PumpGuiEvents();
    // The view and then its page are reached through casts that are checked, so a wrong page
    // behind the number fails here and not as odd texts further down.
    auto* view = dynamic_cast<CGrundDialogView*>(GetPageViewTable().GetView(kBasicViewIndex));
    ASSERT_NE(view, nullptr);
    auto* page = dynamic_cast<CForetagsUppg*>(view->m_pPage);
    ASSERT_NE(page, nullptr) << "page 11002 is the company information page";
    CDialogDriver driver(*page);
    EXPECT_EQ(driver.Text(IDC_FU_COMPANY), "Åkeri AB");
    EXPECT_EQ(driver.Text(IDC_FU_CLOSINGNAME), "2013");
    // The same steps as Enter in the other fixture: focus, text, then focus away so that the page
    // takes the name.
    page->GetDlgItem(IDC_FU_COMPANY)->SetFocus();
    PumpGuiEvents();
    driver.SetText(IDC_FU_COMPANY, "Åkeri Holding AB");
    page->GetDlgItem(IDC_FU_SHOWSERIES)->SetFocus();
    PumpGuiEvents();

    // Moving to another page is the only thing that triggers the writing here. The test never asks
    // the page to store itself.
    ASSERT_TRUE(ShowNavigatorPage(11001));
    PumpGuiEvents();
    EXPECT_EQ(ReadBolagBinCompanyName((company + "/").c_str(), ""), "Åkeri Holding AB");
    EXPECT_EQ(ReadBolagBinCompanyType((company + "/").c_str(), ""), "1");
    // Any box since the page was opened is a failure, reported with its text so that the cause can
    // be read in the test log.
    for (size_t i = before; i < boxes.Shown().size(); ++i)
        ADD_FAILURE() << boxes.Shown()[i].text;
}

} // namespace
