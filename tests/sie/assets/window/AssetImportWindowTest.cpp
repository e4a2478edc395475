// The check lists, the way question and the company chooser of the fixed-asset import and the
// ledger choice run modally under the virtual display; the direct import talks to a fake
// register.

#include "../AssetImportTestSupport.h"
#include "FakeRegister.h"

#include "data/DataHost.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Messages.h"
#include "schedules/assets/Blk017.h"
#include "sie/assets/ImportAnlDlg.h"
#include "sie/assets/RegisterImport.h"
#include "ui/dialogs/AbortDlg.h"
#include "ui/dialogs/DialogContext.h"

#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace assettest;

namespace {

// Supplies the closing's organisation number, which decides the companies the chooser lists. The
// default equals two of the three numbers in kTwoCompanies once the hyphen is disregarded; a test
// that wants no match changes the field before the import.
class COrgNumberHost : public CDataHost
{
public:
    CString GetOrgNumberText() const override { return orgNumber; }
    CString orgNumber = "5566778899";
};

// Returns the list's texts from top to bottom. A null list gives an empty result, which then fails
// the comparison instead of crashing the test.
std::vector<std::string> Rows(CListBox* list)
{
    std::vector<std::string> rows;
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        rows.push_back(std::string(text));
    }
    return rows;
}

// Check states in row order, 1 for ticked and 0 for unticked, so a whole list can be compared at
// once.
std::vector<int> Ticks(CCheckListBox& list)
{
    std::vector<int> ticks;
    for (int i = 0; i < list.GetCount(); ++i)
        ticks.push_back(list.GetCheck(i));
    return ticks;
}

// The user's tick of a row: the row focused, then the space bar.
void Tick(CCheckListBox& list, int row)
{
    // The tick goes through key messages and not through a direct change of the check state, so
    // that the dialog's own reaction takes part. The tests of reports that exclude each other
    // depend on that. Calling this on a ticked row unticks it.
    list.SetCurSel(row);
    list.SetCaretIndex(row, FALSE);
    list.SetFocus();
    DeliverInput(list.m_hWnd, WM_KEYDOWN, VK_SPACE, 0);
    DeliverInput(list.m_hWnd, WM_KEYUP, VK_SPACE, 0);
}

// A control that does not exist counts as disabled.
bool Enabled(CDialog& dialog, int id)
{
    CWnd* item = dialog.GetDlgItem(id);
    return item && item->IsWindowEnabled();
}

std::string Shot(const char* name) { return std::string(GetTestProgramFolder()) + "/" + name; }

// Adds a running GUI, a reset dialog library and the organisation number host to the asset
// fixture. Dialogs run modally, so a test queues a script for each dialog before it makes the call
// that opens it.
class AssetImportWindowTest : public AssetImportTest
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no dialog is opened without a
        // display.
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        AssetImportTest::SetUp();
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        SetDataHost(&orgHost);
    }
    void TearDown() override
    {
        // Scripts left over from a test that ended early would otherwise answer the dialogs of the
        // next one.
        ClearModalScripts();
        // The count is dropped here; tests that care about it compare it with 0 themselves.
        TakeUnscriptedModalCount();
        PumpGuiEvents();
        ResetAbortDlgContext();
        // The host is a member of this fixture, so the pointer to it is withdrawn before the
        // fixture is destroyed.
        SetDataHost(nullptr);
        ResetDialogLibrary();
        AssetImportTest::TearDown();
    }

    COrgNumberHost orgHost;
};

// ---- the check list of the asset import ---------------------------------------------------------

TEST_F(AssetImportWindowTest, TheCheckListTicksTheCreatorsWithAnAccountAndKeepsTheReportsApart)
{
    CImportAnl import;
    import.m_fromText = true;
    const std::string reports = "<SKATTEMÄSSIGAAVSKRIVNINGAR RAPPORTTYP=\"Maskiner/Inventarier\"/>"
                                "<SKATTEMÄSSIGAAVSKRIVNINGAR RAPPORTTYP=\"Total\" RAPPORTNAMN=\"Alla tillgångar\"/>";
    // Reading and choosing are called separately here, so the offer can be examined without any
    // schedule being made. Asset 3 was acquired in 2011 and disposed of in 2012, and is therefore
    // offered as a disposal only.
    ASSERT_TRUE(import.ReadAndClassify(CString(
        Document(Year(SimpleAsset("1", "2012-03-01", 1220, "Övrigt") + SimpleAsset("2", "2012-04-01", 1299, "Övrigt")
                      + SimpleAsset("3", "2011-04-01", 1240, "Övrigt", "", Attr("AVYTTRINGSDATUM", "2012-05-02"))
                      + reports))
            .c_str())));
    // The expectations sit inside the script and would be skipped without a trace if no dialog
    // opened, so the flag is checked afterwards.
    bool ran = false;
    QueueModalScript([&](CDialog& d) {
        // A script gets whichever dialog opens next, so the cast is right only as long as the
        // order of the scripts matches the order of the dialogs.
        auto& dialog = static_cast<CImportAnlDlg&>(d);
        ran = true;
        CCheckListBox& list = dialog.List();
        EXPECT_EQ(Rows(&list), (std::vector<std::string>{
                                   "'Årets inköp' Konto 1220 'Inventarier'",
                                   "'Årets inköp' Konto 1299 saknas i kontoplanen",
                                   "'Årets utrangering och försäljning' Konto 1240 'Bilar'",
                                   "'Skattemässiga avskrivningar maskiner & inventarier'",
                                   "'Alla tillgångar'",
                               }));
        // Rows 0 to 2 are creators and rows 3 and 4 are reports. Account 1299 is missing from the
        // chart, so row 1 starts unticked, and so does the total report in row 4.
        EXPECT_EQ(Ticks(list), (std::vector<int>{1, 0, 1, 1, 0}));
        CString title;
        d.GetWindowText(title);
        EXPECT_EQ(std::string(title), "Import från Tovra Dorrin");
        EXPECT_TRUE(CDialogDriver(d).SaveScreenshot(Shot("asset-import-list.png").c_str()));
        Tick(list, 4);
        EXPECT_EQ(Ticks(list), (std::vector<int>{1, 0, 1, 0, 1})) << "the total unticks the partial report";
        Tick(list, 3);
        EXPECT_EQ(Ticks(list), (std::vector<int>{1, 0, 1, 1, 0})) << "a partial report unticks the total";
        // Creators do not exclude each other: row 1 goes on and row 2 goes off while the report
        // rows stay as they were. The missing account does not prevent the tick.
        Tick(list, 1);
        Tick(list, 2);
        EXPECT_EQ(Ticks(list), (std::vector<int>{1, 1, 0, 1, 0}));
        // Button 1000 confirms and button 2 cancels, here and in the other dialogs of these tests.
        CDialogDriver(d).Click(1000);
    });
    EXPECT_TRUE(import.ChooseSchedules());
    EXPECT_TRUE(ran);
    std::vector<bool> selected;
    // The ticks come back in two places: the creators carry m_selected and the reports m_create.
    for (const auto& creator : import.Creators())
        selected.push_back(creator->m_selected);
    EXPECT_EQ(selected, (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(import.Report(0).m_create);
    // Reports are indexed by kind and not by list row. The total is row 4 in the list and second
    // in the document, but it is report 2.
    EXPECT_FALSE(import.Report(2).m_create);
}

TEST_F(AssetImportWindowTest, CancelInTheCheckListLeavesTheEarlierImport)
{
    // A schedule marked as imported stands for the result of an earlier run. It has to survive
    // when the new import is cancelled.
    auto* earlier = CreateNew<CBlk017>(30, "017", "Årets inköp");
    earlier->SetImported(true);
    CImportAnl import;
    import.m_fromText = true;
    QueueModalScript([](CDialog& d) { CDialogDriver(d).Click(2); });
    import.Import(CString(Document(Year(SimpleAsset("1", "2012-03-01", 1220))).c_str()));
    EXPECT_EQ(GetScheduleCollection().GetCount(30), 1);
    // Cancelling is silent: not even the message that the import is finished is shown.
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
}

// ---- the way and the direct import ----------------------------------------------------------

TEST_F(AssetImportWindowTest, WithoutTheRegisterOnlyTheFileWayIsOfferedAndTheDirectImportSaysSo)
{
    int answer = 0;
    // No fake register exists in this test, so the program finds none and disables button 2738,
    // the direct way. The file way remains available.
    QueueModalScript([&](CDialog& d) {
        CString title;
        d.GetWindowText(title);
        EXPECT_EQ(std::string(title), "Tovra Ardeno");
        EXPECT_FALSE(Enabled(d, 2738));
        EXPECT_TRUE(Enabled(d, 1000));
        EXPECT_EQ(std::string(CDialogDriver(d).Text(2738)), "Tovra Dorrin");
        EXPECT_TRUE(CDialogDriver(d).SaveScreenshot(Shot("asset-import-way.png").c_str()));
        CDialogDriver(d).Click(1000);
    });
    answer = ChooseRegisterImportWay();
    EXPECT_EQ(answer, 1);
    QueueModalScript([](CDialog& d) { CDialogDriver(d).Click(2); });
    // The answers are 1 for the file, 2 for the direct import and 3 for Cancel.
    EXPECT_EQ(ChooseRegisterImportWay(), 3);

    std::vector<CForetagsInfo> companies;
    // The direct import does not rely on the disabled button. Called anyway, it shows this one
    // message and ends.
    boxes.QueueButton(1);
    ImportFromRegister(companies);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Funktionen kräver att Tovra Dorrin 2003 eller senare är installerad."}));
}

TEST_F(AssetImportWindowTest, WithTheRegisterTheDirectWayIsOffered)
{
    // The register counts as present while this object is in scope, which is the only difference
    // from the setup of the test above.
    CFakeRegister fake;
    QueueModalScript([](CDialog& d) {
        EXPECT_TRUE(Enabled(d, 2738));
        CDialogDriver(d).Click(2738);
    });
    EXPECT_EQ(ChooseRegisterImportWay(), 2);
}

TEST_F(AssetImportWindowTest, TheChartPagesQuestionOffersTheProgramOnlyWhenOneIsChosen)
{
    // Product 0 means that no program is chosen, and only then is button 2738 disabled in these
    // cases. Cancel gives 0 here, unlike the 3 of ChooseRegisterImportWay.
    struct Case
    {
        int product;
        int button;
        bool programOffered;
        int answer;
    } cases[] = {
        {0, 1000, false, 1},
        {1, 2738, true, 2},
        {3, 2, true, 0},
    };
    for (const Case& c : cases) {
        GetBokfData().m_BookkeepingProduct.SetValue(c.product);
        QueueModalScript([&](CDialog& d) {
            EXPECT_EQ(Enabled(d, 2738), c.programOffered) << c.product;
            EXPECT_EQ(std::string(CDialogDriver(d).Text(2738)), "Tovra Pellor/Quistra/Morvel ...");
            CDialogDriver(d).Click(c.button);
        });
        EXPECT_EQ(AskBalanceImportSource(), c.answer) << c.product;
    }
    // The product is set in shared closing data, so it is put back to 0 after the loop.
    GetBokfData().m_BookkeepingProduct.SetValue(0);
}

// Three entries that each test a reading rule: an id with trailing letters, organisation numbers
// with and without a hyphen, and an element name in lower case. The first and third have the same
// organisation number.
const char* const kTwoCompanies =
    "<ROOT><STATUS>OK</STATUS><RETURTYP>FÖRETAGSLISTA</RETURTYP>"
    "<FÖRETAG FÖRETAGSID=\"17x\" NAMN=\"Nord Bygg AB\" ORGNR=\"556677-8899\"/>"
    "<FÖRETAG FÖRETAGSID=\"4\" NAMN=\"Väst Data AB\" ORGNR=\"559988-7766\"/>"
    "<företag FÖRETAGSID=\"9\" NAMN=\"Nord Bygg filial\" ORGNR=\"5566778899\"/></ROOT>";

TEST_F(AssetImportWindowTest, TheRegistersFailuresEndTheImportWithTheirMessage)
{
    // The register's own text is trimmed and added to the general message only when there is one.
    // A reply with status OK still fails if its root is wrong or its return type is not a company
    // list. An OK reply that simply holds no company gets a message of its own.
    struct Case
    {
        const char* what;
        std::string companyReply;
        std::string message;
    } cases[] = {
        {"a failure without text", "", "Hämtningen misslyckades."},
        {"a failure with text", "<ROOT><STATUS>FEL</STATUS><FELTEXT> Registret är låst </FELTEXT></ROOT>",
         "Hämtningen misslyckades.\n\nMeddelande från Tovra Dorrin:\nRegistret är låst"},
        {"a list of type ok", "<ROOT><STATUS>OK</STATUS><RETURTYP>ok</RETURTYP><FÖRETAG FÖRETAGSID=\"1\"/></ROOT>",
         "Hämtningen misslyckades."},
        {"no root", "<SVAR><STATUS>OK</STATUS></SVAR>", "Hämtningen misslyckades."},
        {"a failure without root", "<SVAR><STATUS>FEL</STATUS></SVAR>", "Hämtningen misslyckades."},
        {"no company", "<ROOT><STATUS>OK</STATUS></ROOT>", "Inget företag kunde hittas."},
    };
    for (const Case& c : cases) {
        // A new fake for each case starts with an empty command log, which the count of four below
        // relies on.
        CFakeRegister fake;
        fake.script.companyReply = c.companyReply;
        fake.script.pollsBeforeReady = 2;
        // Shown boxes add up over the cases, so each case is measured against the number before
        // it.
        const size_t before = boxes.Shown().size();
        boxes.QueueButton(1);
        std::vector<CForetagsInfo> companies;
        ImportFromRegister(companies);
        ASSERT_EQ(boxes.Shown().size(), before + 1) << c.what;
        EXPECT_EQ(std::string(boxes.LastText()), c.message) << c.what;
        // With two polls set to answer not ready, the third gets the reply: one request plus three
        // polls makes four commands.
        EXPECT_EQ(fake.script.commands.size(), 4u) << c.what << ": the list asked for and three polls";
        EXPECT_EQ(fake.script.commands[0], "<ROOT><KOMMANDO>SKAPAFÖRETAGSLISTA</KOMMANDO><KUNDNR></KUNDNR></ROOT>");
        EXPECT_EQ(TakeUnscriptedModalCount(), 0) << c.what;
    }
}

TEST_F(AssetImportWindowTest, TheChooserListsTheClosingsCompaniesByParsedNumber)
{
    CFakeRegister fake;
    fake.script.companyReply = kTwoCompanies;
    fake.script.assetReply = "<ROOT><STATUS>OK</STATUS></ROOT>";
    QueueModalScript([&](CDialog& d) {
        auto& dialog = static_cast<CImportAnlComDlg&>(d);
        CString title;
        d.GetWindowText(title);
        EXPECT_EQ(std::string(title), "Välj företag i Tovra Dorrin");
        // Väst Data is left out because its number differs from the closing's. The other two match
        // although only one is written with a hyphen, and each keeps its own spelling in the list.
        EXPECT_EQ(Rows(&dialog.List()), (std::vector<std::string>{"556677-8899\tNord Bygg AB",
                                                                    "5566778899\tNord Bygg filial"}));
        EXPECT_TRUE(Enabled(d, 1000));
        EXPECT_TRUE(CDialogDriver(d).SaveScreenshot(Shot("asset-register-companies.png").c_str()));
        // Row 1 of the list is the third company read, since the second was filtered out. The
        // request below must therefore carry id 9; using the row as an index into all companies
        // would give id 4.
        CDialogDriver(d).Choose(9714, 1);
        CDialogDriver(d).Click(1000);
    });
    boxes.QueueButton(1);
    boxes.QueueButton(1);
    std::vector<CForetagsInfo> companies;
    ImportFromRegister(companies);
    // The caller receives every company read, and the filter on organisation number applies to the
    // chooser alone.
    ASSERT_EQ(companies.size(), 3u);
    EXPECT_EQ(companies[0].id, 17) << "the id's leading digits";
    ASSERT_GE(fake.script.commands.size(), 3u);
    // Command 0 asks for the list and command 1 is the poll that fetches it, so the asset request
    // is command 2. Its date is the end of the closing's period.
    EXPECT_EQ(fake.script.commands[2], "<ROOT><KOMMANDO>SKAPATILLGÅNGSDATA</KOMMANDO><FÖRETAGSID>9</FÖRETAGSID>"
                                       "<TILLOCHMED>2012-12-31</TILLOCHMED></ROOT>");
}

TEST_F(AssetImportWindowTest, WithoutTheClosingsCompanyTheChooserIsEmptyAndCancelEndsSilently)
{
    CFakeRegister fake;
    fake.script.companyReply = kTwoCompanies;
    // One digit away from Väst Data's number, so that a near match is seen to be rejected.
    orgHost.orgNumber = "5599887767";
    QueueModalScript([&](CDialog& d) {
        auto& dialog = static_cast<CImportAnlComDlg&>(d);
        EXPECT_EQ(dialog.List().GetCount(), 0);
        // With no row to choose, the dialog cannot be confirmed and Cancel is the way out.
        EXPECT_FALSE(Enabled(d, 1000));
        CDialogDriver(d).Click(2);
    });
    std::vector<CForetagsInfo> companies;
    ImportFromRegister(companies);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(fake.script.commands.size(), 2u) << "no asset data asked for";
}

TEST_F(AssetImportWindowTest, CancelWhileTheRegisterPreparesTheAssetsEndsTheImport)
{
    CFakeRegister fake;
    fake.script.companyReply = kTwoCompanies;
    fake.script.assetReply = Document(Year(SimpleAsset("1", "2012-03-01", 1220)));
    // Five polls without a reply keep the wait going past the third, where the script cancels.
    fake.script.pollsBeforeReady = 5;
    fake.script.onPoll = [](bool assets, int poll) {
        // The flag separates the two waits: polls for the company list are let through and only
        // the wait for the assets is cancelled. The progress dialog is fetched at that moment, and
        // the check covers the case that none is open.
        if (assets && poll == 3)
            if (CAbortDlg* progress = GetCurrentAbortDlg())
                CDialogDriver(*progress).Click(IDCANCEL);
    };
    QueueModalScript([](CDialog& d) { CDialogDriver(d).Click(1000); });
    boxes.QueueButton(1);
    std::vector<CForetagsInfo> companies;
    ImportFromRegister(companies);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Hämtningen avbröts."}));
    // The prepared reply holds an acquisition from 2012, so a schedule of type 30 here would mean
    // that the data was used after the cancel.
    EXPECT_EQ(GetScheduleCollection().GetCount(30), 0);
}

TEST_F(AssetImportWindowTest, AClosingWithoutADateAsksForTheAssetsWithAnEmptyDate)
{
    // An empty period end still sends the date element, with nothing in it, and does not stop the
    // request.
    GetBokfData().m_PeriodEnd = CPDate();
    CFakeRegister fake;
    fake.script.companyReply = kTwoCompanies;
    fake.script.assetReply = "<ROOT><STATUS>FEL</STATUS></ROOT>";
    // Confirmed without choosing a row: the first company is already selected, which is why the
    // request carries id 17.
    QueueModalScript([](CDialog& d) { CDialogDriver(d).Click(1000); });
    boxes.QueueButton(1);
    std::vector<CForetagsInfo> companies;
    ImportFromRegister(companies);
    ASSERT_GE(fake.script.commands.size(), 3u);
    EXPECT_EQ(fake.script.commands[2], "<ROOT><KOMMANDO>SKAPATILLGÅNGSDATA</KOMMANDO><FÖRETAGSID>17</FÖRETAGSID>"
                                       "<TILLOCHMED></TILLOCHMED></ROOT>");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Hämtningen misslyckades."}));
}

TEST_F(AssetImportWindowTest, TheRegistersDocumentOffersWhatTheSameExportedFileOffers)
{
    const std::string document = "<ROOT><TYP>TILLGÅNGSDATA</TYP><STATUS>OK</STATUS><FÖRETAG>"
                                 + Year(SimpleAsset("1", "2012-03-01", 1220) + SimpleAsset("2", "2012-02-01", 1240)
                                        + "<SKATTEMÄSSIGAAVSKRIVNINGAR RAPPORTTYP=\"Patent mm\"/>")
                                 + "</FÖRETAG></ROOT>";
    // Queues a script that copies the offered rows and then cancels, so neither run creates
    // schedules that could affect the other. The vector is captured by reference and must outlive
    // the dialog.
    auto listRows = [](std::vector<std::string>& rows) {
        QueueModalScript([&rows](CDialog& d) {
            rows = Rows(&static_cast<CImportAnlDlg&>(d).List());
            CDialogDriver(d).Click(2);
        });
    };
    std::vector<std::string> direct;
    {
        CFakeRegister fake;
        fake.script.companyReply = kTwoCompanies;
        fake.script.assetReply = document;
        fake.script.pollsBeforeReady = 1;
        // Queue order matters: the company chooser opens first and the check list second.
        QueueModalScript([](CDialog& d) { CDialogDriver(d).Click(1000); });
        listRows(direct);
        std::vector<CForetagsInfo> companies;
        ImportFromRegister(companies);
    }
    // The fake register is gone by now, so the second run gets its data from the file alone.
    const std::string path = ::testing::TempDir() + "register-export.ale";
    {
        std::ofstream out(path, std::ios::binary);
        // The file is written as UTF-8 while the register's reply was handed over in the program's
        // code page, so equal rows also show that both encodings are read alike.
        out << AnsiToUtf8(document);
    }
    std::vector<std::string> fromFile;
    listRows(fromFile);
    // Unlike the tests that set m_fromText, this one leaves it alone, and Import takes its
    // argument as a path.
    CImportAnl import;
    import.Import(CString(path.c_str()));
    std::filesystem::remove(path);
    // The size is checked first, since two empty lists would also be equal.
    EXPECT_EQ(direct.size(), 5u);
    EXPECT_EQ(direct, fromFile);
    EXPECT_TRUE(boxes.Shown().empty());
}

// ---- the ledger choice -------------------------------------------------------------------------

TEST_F(AssetImportWindowTest, TheLedgerChoiceAnswersItsTicks)
{
    // Both ledgers start ticked. The last case shows that Cancel returns false but still hands
    // back the ticks as they stood: customers true and suppliers false.
    struct Case
    {
        const char* what;
        std::vector<int> untick;
        int button;
        bool ok, customers, suppliers;
    } cases[] = {
        {"confirmed at once", {}, 1000, true, true, true},
        {"both unticked", {0, 1}, 1000, true, false, false},
        {"one unticked, then Cancel", {1}, 2, false, true, false},
    };
    for (const Case& c : cases) {
        QueueModalScript([&](CDialog& d) {
            auto& dialog = static_cast<CImportPellinDlg&>(d);
            EXPECT_EQ(Rows(&dialog.List()),
                      (std::vector<std::string>{"Kundfordringar m momsspec", "Leverantörsskuld m momsspec"}));
            EXPECT_EQ(Ticks(dialog.List()), (std::vector<int>{1, 1}));
            // The picture is taken only in the case that leaves the ticks untouched, so it shows
            // the dialog as it opens.
            if (c.untick.empty() && c.button == 1000) {
                EXPECT_TRUE(CDialogDriver(d).SaveScreenshot(Shot("ledger-import.png").c_str()));
            }
            for (int row : c.untick)
                Tick(dialog.List(), row);
            CDialogDriver(d).Click(c.button);
        });
        // Both start as false, so a true result must have been written by the call.
        bool customers = false, suppliers = false;
        EXPECT_EQ(AskLedgerImport(customers, suppliers), c.ok) << c.what;
        EXPECT_EQ(customers, c.customers) << c.what;
        EXPECT_EQ(suppliers, c.suppliers) << c.what;
    }
}

} // namespace
