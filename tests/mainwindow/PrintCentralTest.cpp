// The print central on a small closing: its rows and pages, the page-range edits, the rules of
// the settings pages, and the outputs (PDF, mail, the printer through the fake spooler, the
// preview through recording outputs).

#include "PrintCentralTestSupport.h"

#include "mainwindow/PrDeklSel.h"
#include "platform/os/FileSystem.h"
#include "platform/os/XdgFolders.h"
#include "platform/gui/SystemInfo.h"
#include "report/RepNotMan.h"
#include "schedules/framework/BlkData.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleTree.h"

#include <sys/stat.h>

namespace {

// Reads the rows in list order, so an index into the result is also the row number the tests hand
// to GetCheck, GetTab and SetCheck.
std::vector<std::string> RowTexts(CPrintCentralDlg& central)
{
    std::vector<std::string> rows;
    for (int row = 0; row < central.m_partList.GetCount(); ++row)
    {
        CString text;
        central.m_partList.GetText(row, text);
        rows.push_back(std::string(text));
    }
    return rows;
}

}  // namespace

// Check acts as the double click here and turns a part over: once selects it, twice takes it out.
// Tests that call it twice on the same part depend on that.
TEST_F(PrintCentralTest, OpensWithNothingSelectedAndADoubleClickSelectsARow)
{
    RunCentral([&](CPrintCentralDlg& central, CDialogDriver& driver) {
        // The position in this list matters beyond the look of the dialog: a row and its settings
        // page share one index. "Huvudbok" is row 1, and its page is fetched below with GetTab(1).
        EXPECT_EQ(RowTexts(central),
                  (std::vector<std::string>{"Bokslutstransaktioner", "Huvudbok", "Balans-/Resultatrapporter", "Bilagor",
                                            "Årsredovisning", "Generella åtgärder, Reko",
                                            "Åtgärder årsredovisning, Reko", "Kopplingstabell", "Bokslutskontrollen",
                                            "Kontosammanställning"}));
        // Row 0 is current when the dialog opens, yet no part is selected, so its page is disabled
        // like the rest. Being current and being checked are separate states of a row.
        EXPECT_EQ(central.m_partList.GetCurSel(), 0);
        for (int i = 0; i < central.GetPageCount(); ++i)
            EXPECT_FALSE(central.GetTab(i)->IsWindowEnabled()) << i;
        // The four output buttons: 1000 prints on paper, 9840 previews, 9602 saves a PDF and 1634
        // mails. They are enabled and disabled together, as each needs at least one selected part.
        for (int id : {1000, 9840, 9602, 1634})
            EXPECT_FALSE(Enabled(driver, id)) << id;
        EXPECT_EQ(std::string(driver.Text(8113)), "Ingen utskriftslista är vald");
        // Without a closing control nothing claims a check: only the disabled button shows.
        EXPECT_FALSE(driver.Item(2887)->IsWindowVisible());
        EXPECT_FALSE(driver.Item(2740)->IsWindowVisible());
        EXPECT_TRUE(driver.Item(2888)->IsWindowVisible());
        EXPECT_FALSE(Enabled(driver, 2888));

        Check(central, "Huvudbok");
        PumpGuiEvents();
        EXPECT_EQ(central.m_partList.GetCheck(1), 1);
        EXPECT_TRUE(central.GetTab(1)->IsWindowEnabled());
        EXPECT_TRUE(central.GetTab(1)->IsWindowVisible());
        EXPECT_TRUE(central.GetTab(1)->GetDlgItem(2842)->IsWindowEnabled());
        EXPECT_EQ(std::string(driver.Text(2874)), "Inställningar Huvudbok");
        // Read from the print list while the dialog is still open: the double click writes Vald at
        // once, without waiting for an output button.
        EXPECT_EQ(central.List().m_huvudBok.Vald, 1);
        for (int id : {1000, 9840, 9602, 1634})
            EXPECT_TRUE(Enabled(driver, id)) << id;
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/print-central.png"));
        // A second double click takes the part out again.
        Check(central, "Huvudbok");
        EXPECT_EQ(central.List().m_huvudBok.Vald, 0);
        EXPECT_FALSE(central.GetTab(1)->IsWindowEnabled());
        EXPECT_FALSE(Enabled(driver, 1000));
    });
}

TEST_F(PrintCentralTest, TheEnglishSwitchAddsTwoRows)
{
    // Set before the dialog is opened, because the rows are read as soon as it is up.
    GetPrintCentralState().englishSwitch = 1;
    RunCentral([&](CPrintCentralDlg& central, CDialogDriver&) {
        const std::vector<std::string> rows = RowTexts(central);
        ASSERT_EQ(rows.size(), 12u);
        // Each English row follows directly after its Swedish one and moves the later rows down.
        // "Årsredovisning" goes from row 4 to 5 with its English row at 6, and the last row goes
        // from 9 to 11. Rows are therefore better found by name than by a fixed number when the
        // switch may be on.
        EXPECT_EQ(rows[3], "Balans-/Resultatrapporter engelsk");
        EXPECT_EQ(rows[6], "Årsredovisning engelsk");
        EXPECT_EQ(rows[11], "Kontosammanställning");
    });
}

TEST_F(PrintCentralTest, PageEditsChooseTheRangeAndTheCopiesStayAtLeastOne)
{
    struct Case
    {
        const char* first;
        const char* last;
        int radio;  // the radio selected afterwards
    };
    // Radio 9581 stands for all pages and 9582 for a range. A first page of 1 with no last page
    // still means all pages, while a first page of 2, or any last page given, makes it a range:
    // "1" to "3" selects 9582.
    const Case cases[] = {{"", "", 9581}, {"1", "", 9581}, {"2", "", 9582}, {"", "4", 9582}, {"1", "3", 9582}};
    RunCentral([&](CPrintCentralDlg& central, CDialogDriver& driver) {
        for (const Case& c : cases)
        {
            // Both edits are written before anything is checked, since the radio depends on the
            // pair. The dialog is kept between the cases, so each one starts from the texts left
            // by the one before.
            driver.SetText(7004, c.last);
            driver.SetText(7003, c.first);
            PumpGuiEvents();
            EXPECT_EQ(driver.Item(c.radio)->SendMessage(BM_GETCHECK), BST_CHECKED) << c.first << "-" << c.last;
            // The radio and the flag in the print list must agree, as PrintCentralPageRange reads
            // the flag and not the control.
            EXPECT_EQ(central.List().m_bAllPages, c.radio == 9581 ? 1 : 0) << c.first << "-" << c.last;
        }
        // The page spins step the range against each other; a first page stepped from empty is 1.
        driver.SetText(7003, "");
        driver.SetText(7004, "");
        // Stepping up from an empty edit gives 1. With the last page still empty that is the "1"
        // to "" case above, so the radio goes back from range to all pages.
        central.OnSpin(7003, 1);
        EXPECT_EQ(std::string(driver.Text(7003)), "1");
        EXPECT_EQ(driver.Item(9581)->SendMessage(BM_GETCHECK), BST_CHECKED);
        // With 3 as the last page, three steps take the first page from 1 through 2 and 3 to 4.
        // The last step would pass the end of the range, so the last page is pushed along to 4 and
        // the range stays in order.
        driver.SetText(7004, "3");
        central.OnSpin(7003, 1);
        central.OnSpin(7003, 1);
        central.OnSpin(7003, 1);
        EXPECT_EQ(std::string(driver.Text(7003)), "4");
        EXPECT_EQ(std::string(driver.Text(7004)), "4");
        EXPECT_EQ(central.List().m_nFirstPage, 4);
        EXPECT_EQ(central.List().m_nLastPage, 4);
        EXPECT_EQ(driver.Item(9582)->SendMessage(BM_GETCHECK), BST_CHECKED);
        // The printer set-up shows the printer chosen.
        driver.Click(2871);
        // The fake spooler counts the set-up dialogs asked for, so 1 shows that the click went
        // through to the printer system. The text of 2873 is only required not to be empty.
        EXPECT_EQ(m_spooler.m_dialogCount, 1);
        EXPECT_FALSE(driver.Text(2873).IsEmpty());
        // The copies' spin never goes below one.
        driver.SetText(8011, "2");
        // From 2 the first step gives 1 and the next two change nothing. The single step up
        // afterwards gives 2, so the steps refused at the limit are not remembered.
        central.OnSpin(8011, -1);
        central.OnSpin(8011, -1);
        central.OnSpin(8011, -1);
        EXPECT_EQ(std::string(driver.Text(8011)), "1");
        EXPECT_EQ(central.List().m_nCopies, 1);
        central.OnSpin(8011, 1);
        EXPECT_EQ(central.List().m_nCopies, 2);
    });
}

TEST_F(PrintCentralTest, ClosingTransactionRangesStayInOrder)
{
    RunCentral([&](CPrintCentralDlg& central, CDialogDriver&) {
        Check(central, "Bokslutstransaktioner");
        CPrintTab* page = central.GetTab(0);
        // The settings controls belong to the page and not to the central, so they are driven
        // through a driver of their own.
        CDialogDriver on(*page);
        // "A&lla": both range rows are off, and the first row is never on.
        for (int id : {2852, 2853, 2854, 2855, 2856, 2857, 8105, 8106, 8108})
            EXPECT_FALSE(page->GetDlgItem(id)->IsWindowEnabled()) << id;
        // This choice stores 2 in Urval and opens only the second range row: 2856, 2857 and 8108.
        // The first row's controls stay off under this choice as well.
        on.Click(1681);
        PumpGuiEvents();
        EXPECT_EQ(OptionValue(central.List().m_bokFor.Urval), 2);
        for (int id : {2856, 2857, 8108})
            EXPECT_TRUE(page->GetDlgItem(id)->IsWindowEnabled()) << id;
        for (int id : {2852, 2853, 2854, 2855, 8105, 8106})
            EXPECT_FALSE(page->GetDlgItem(id)->IsWindowEnabled()) << id;
        // The edit changed last wins and the other one follows. With 3 as the end, a start of 5
        // lifts the end to 5; an end of 2 then pulls the start down to 2. The start is thus not
        // above the end after either change.
        on.SetText(2857, "3");
        on.SetText(2856, "5");
        PumpGuiEvents();
        EXPECT_EQ(std::string(on.Text(2857)), "5");
        on.SetText(2857, "2");
        PumpGuiEvents();
        EXPECT_EQ(std::string(on.Text(2856)), "2");
        // Another choice than the range switches the edits off again, although they still hold
        // numbers.
        on.Click(2002);
        PumpGuiEvents();
        for (int id : {2854, 2855, 2856, 2857})
            EXPECT_FALSE(page->GetDlgItem(id)->IsWindowEnabled()) << id;
    });
}

TEST_F(PrintCentralTest, SchedulePageRules)
{
    RunCentral([&](CPrintCentralDlg& central, CDialogDriver&) {
        const int row = central.FindRow("Bilagor");
        CPrintTab* page = central.GetTab(row);
        // A reference into the live print list: the checks below see what the page writes, and
        // values set here are what the page reads.
        CBilagePrintInfoData& d = central.List().m_bilage;
        // A page whose part is not selected does not react.
        d.Bilagor.SetValue(1);
        // The value is set in the data and the page is told of it by hand. As "Bilagor" is not
        // checked in the part list yet, control 1793 must stay disabled even though the option
        // itself is on.
        page->OnControlChanged(1764);
        EXPECT_FALSE(page->GetDlgItem(1793)->IsWindowEnabled());

        Check(central, "Bilagor");
        CDialogDriver on(*page);
        // Opened without a current schedule: the current-schedule choice is off and the used
        // schedules are chosen.
        EXPECT_FALSE(page->GetDlgItem(7020)->IsWindowEnabled());
        // The stored value 2 and the checked radio 7018 are the same choice seen from the data and
        // from the page, so both are checked.
        EXPECT_EQ(OptionValue(d.BlkUrval), 2);
        EXPECT_EQ(page->GetDlgItem(7018)->SendMessage(BM_GETCHECK), BST_CHECKED);
        EXPECT_FALSE(page->GetDlgItem(7903)->IsWindowVisible());
        // Schedules on: their options come on; the two action choices go as a pair.
        if (!OptionOn(d.Bilagor))
            on.Click(1764);
        // Sets the option and notifies the page whatever the click above did, so that the rules
        // below start from a known state with the schedules on.
        d.Bilagor.SetValue(1);
        page->OnControlChanged(1764);
        EXPECT_TRUE(page->GetDlgItem(1793)->IsWindowEnabled());
        EXPECT_TRUE(page->GetDlgItem(1835)->IsWindowEnabled());
        // Switching the schedules on enables their options but not this choice, which also needs a
        // current schedule, and the central was opened without one.
        EXPECT_FALSE(page->GetDlgItem(7020)->IsWindowEnabled());
        EXPECT_TRUE(OptionOn(d.BilagorUtanAtg));
        // 2665 belongs to BilagorMedAtg and 1793 to BilagorUtanAtg. Turning one on turns the other
        // off, and the pair starts with BilagorUtanAtg on.
        on.Click(2665);
        PumpGuiEvents();
        EXPECT_TRUE(OptionOn(d.BilagorMedAtg));
        EXPECT_FALSE(OptionOn(d.BilagorUtanAtg));
        on.Click(1793);
        PumpGuiEvents();
        EXPECT_TRUE(OptionOn(d.BilagorUtanAtg));
        EXPECT_FALSE(OptionOn(d.BilagorMedAtg));
        // Switching the one that is on off leaves the other on.
        on.Click(1793);
        PumpGuiEvents();
        EXPECT_TRUE(OptionOn(d.BilagorMedAtg));
        EXPECT_TRUE(CDialogDriver(central).SaveScreenshot(GetTestProgramFolder() + "/print-central-schedules.png"));
    });
}

TEST_F(PrintCentralTest, ThePdfHoldsBothPrintoutsInTheRunsOrder)
{
    const std::string path = Path("utskrift.pdf");
    // The answer to the save dialog is set up before the run, because the dialog is asked for
    // inside the click on 9602.
    SavePdfAs(path);
    RunCentral([&](CPrintCentralDlg& central, CDialogDriver& driver) {
        // Checked in the opposite order to the one expected in the file, so the order found there
        // cannot come from the order of the clicks.
        Check(central, "Kontosammanställning");
        Check(central, "Huvudbok");
        driver.Click(9602);
    });
    struct stat info{};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The file is read back with the command line tools pdfinfo and pdftotext, so both must be
    // installed where the test runs. The quotes keep a path with spaces together in the shell.
    const std::string pdfinfo = RunCommand("pdfinfo '" + path + "'");
    EXPECT_NE(pdfinfo.find("(A4)"), std::string::npos) << pdfinfo;
    const std::string text = RunCommand("pdftotext -layout '" + path + "' -");
    const size_t ledger = text.find("Huvudbok");
    // pdftotext answers UTF-8; the headings are looked for by their ASCII part.
    const size_t summary = text.find("Kontosammanst");
    // Both headings must be found before their positions are compared: npos is the largest size_t,
    // so a missing "Kontosammanst" would otherwise pass as coming after the ledger.
    ASSERT_NE(ledger, std::string::npos) << text;
    ASSERT_NE(summary, std::string::npos) << text;
    EXPECT_LT(ledger, summary);
    EXPECT_NE(text.find("1930"), std::string::npos);
    EXPECT_NE(text.find("Bank"), std::string::npos);

    // A cancelled export leaves nothing.
    const std::string other = Path("avbruten.pdf");
    SavePdfAs(other, false);
    RunCentral([&](CPrintCentralDlg& central, CDialogDriver& driver) {
        Check(central, "Huvudbok");
        driver.Click(9602);
    });
    // A failing stat means that no file exists at all, not even an empty one.
    EXPECT_NE(stat(other.c_str(), &info), 0);
}

TEST_F(PrintCentralTest, ThePdfDialogSuggestsThePrintoutsNameInTheDocumentsFolder)
{
    std::vector<CPdfSaveDialogRequest> requests;
    // Records the request and answers false, which cancels the dialog. Nothing is written, and the
    // central stays open for the second click.
    SetPdfSaveDialog([&](const CPdfSaveDialogRequest& request, CString&) {
        requests.push_back(request);
        return false;
    });
    RunCentral([&](CPrintCentralDlg& central, CDialogDriver& driver) {
        Check(central, "Huvudbok");
        driver.Click(9602);
        // "Huvudbok" is still checked, so the second request is for two parts and gets the general
        // name.
        Check(central, "Kontosammanställning");
        driver.Click(9602);
    });
    ASSERT_EQ(requests.size(), 2u);
    // One part names the printout; several parts make a printout of the general name.
    EXPECT_EQ(std::string(requests[0].fileName), "Huvudbok.pdf");
    EXPECT_EQ(std::string(requests[1].fileName), "Utskrift.pdf");
    const std::string documents(GetXdgUserDir("DOCUMENTS"));
    for (const CPdfSaveDialogRequest& request : requests)
    {
        const std::string folder(request.initialFolder);
        // Compares only the beginning of the path, so a folder below the documents folder is
        // accepted as well.
        EXPECT_EQ(folder.compare(0, documents.size(), documents), 0) << folder;
        // Never a hidden folder of the program's data.
        EXPECT_EQ(folder.find("/."), std::string::npos) << folder;
    }
    // The characters / : * and ? each become a hyphen, and hyphens already there are kept:
    // "Balans-/" turns into "Balans--". Spaces around the name are dropped, and an empty name
    // falls back to the general one.
    for (const auto& [name, file] : std::vector<std::pair<const char*, const char*>>{
             {"Balans-/Resultatrapporter", "Balans--Resultatrapporter.pdf"},
             {" Kundfordringar ", "Kundfordringar.pdf"},
             {"a:b*c?", "a-b-c-.pdf"},
             {"", "Utskrift.pdf"}})
        EXPECT_EQ(std::string(SuggestedPdfName(name)), file) << name;
}

TEST_F(PrintCentralTest, MailHandsAPdfInAPrivateFolderToTheMailSender)
{
    std::string attachment;
    bool existed = false;
    SetPdfMailSender(
        [&](const CString& mail) {
            std::string text(mail);
            // The mail arrives as one string with fields parted by the character 1, and the
            // attachment's path is the last field. Without a separator the path is left empty, so
            // the stat below fails and the test with it.
            const size_t last = text.rfind('\x01');
            attachment = last == std::string::npos ? std::string() : text.substr(last + 1);
            struct stat info{};
            // Looked up while the sender is running, which is when the file has to be there. The
            // result is kept for the check after the dialog has closed, without assuming that the
            // file still exists then.
            existed = stat(attachment.c_str(), &info) == 0;
            return 0;
        },
        true);
    RunCentral([&](CPrintCentralDlg& central, CDialogDriver& driver) {
        Check(central, "Kontosammanställning");
        driver.Click(1634);
    });
    EXPECT_TRUE(existed) << attachment;
    EXPECT_NE(attachment.find(".pdf"), std::string::npos) << attachment;
}

TEST_F(PrintCentralTest, PrinterAsksAboveOneHundredPagesAndClearsTheSwitchesOnCancel)
{
    // One closing transaction a page: 101 pages.
    GetClosingTransStore().ClearAll();
    for (int i = 1; i <= 101; ++i)
        ClosingTransaction(i, "Omföring", 6110, 2440, 100 + i);
    // Used by both runs, as each opens a central with nothing selected. The schedules bring the
    // no-signature switch into play but add no pages, so the count stays at 101.
    auto select = [](CPrintCentralDlg& central) {
        Check(central, "Bokslutstransaktioner");
        central.List().m_bokFor.EnPerSida.SetValue(1);
        // The schedules without signature and date: the run sets the no-signature switch.
        Check(central, "Bilagor");
        central.List().m_bilage.Bilagor.SetValue(1);
        central.List().m_bilage.MedSignOchDatum.SetValue(0);
    };
    bool flagDuringRun = false;
    // Queued before the run because the question is modal and is answered inside the click. Button
    // 2 declines and button 1, used in the second run, goes on.
    m_boxes.QueueButton(2);
    RunCentral([&](CPrintCentralDlg& central, CDialogDriver& driver) {
        select(central);
        driver.Click(1000);
        // Read after the click has returned but with the dialog still open: a declined run must
        // have reset the flag by itself, without help from the closing of the central.
        flagDuringRun = GetPrintCentralState().printCentralFlag;
    });
    ASSERT_FALSE(m_boxes.Shown().empty());
    EXPECT_EQ(std::string(m_boxes.Shown().back().text), "Utskriften innehåller 101 sidor. Vill du fortsätta?");
    EXPECT_EQ(m_boxes.Shown().back().labels.size(), 2u);
    EXPECT_TRUE(m_spooler.m_pages.empty());
    EXPECT_FALSE(flagDuringRun);
    EXPECT_FALSE(GetNoSignatureSwitch());

    m_boxes.QueueButton(1);
    RunCentral([&](CPrintCentralDlg& central, CDialogDriver& driver) {
        select(central);
        driver.Click(1000);
    });
    EXPECT_EQ(m_spooler.m_pages.size(), 101u);
    // The switch has to be off after a completed run too, or it would carry over to the next
    // printout.
    EXPECT_FALSE(GetNoSignatureSwitch());
}

TEST_F(PrintCentralTest, ThePartsReachTheSpoolerInTheFixedOrder)
{
    RunCentral([&](CPrintCentralDlg& central, CDialogDriver& driver) {
        // Checked in another order than the run's.
        Check(central, "Kontosammanställning");
        Check(central, "Kopplingstabell");
        // This part needs one of its own options besides the check in the list; without it no
        // mapping page would reach the spooler.
        central.List().m_kopplingsTabell.Kopplingstabell.SetValue(1);
        Check(central, "Bokslutstransaktioner");
        driver.Click(1000);
    });
    std::vector<std::string> firstTexts;
    for (const CFakeSpooler::Page& page : m_spooler.m_pages)
    {
        std::string joined;
        // Joins all the texts of a page. The bar between them keeps a search from matching across
        // the end of one text and the start of the next.
        for (const CString& t : page.texts)
            joined += std::string(t) + "|";
        firstTexts.push_back(joined);
    }
    ASSERT_GE(firstTexts.size(), 3u);
    // Gives the index of the first page holding the text, or -1 if no page has it. The callers
    // rule out -1 before they compare, since -1 would count as lying before every page.
    auto pageOf = [&](const char* text) {
        for (size_t i = 0; i < firstTexts.size(); ++i)
            if (firstTexts[i].find(text) != std::string::npos)
                return static_cast<int>(i);
        return -1;
    };
    // "Periodisering" is a text from the closing's transactions and marks their page; the other
    // two parts are found by their headings.
    const int transactions = pageOf("Periodisering");
    const int mapping = pageOf("Kopplingstabell");
    const int summary = pageOf("Kontosammanställning");
    ASSERT_GE(transactions, 0);
    ASSERT_GE(mapping, 0);
    ASSERT_GE(summary, 0);
    EXPECT_LT(transactions, mapping);
    EXPECT_LT(mapping, summary);
}

TEST_F(PrintCentralTest, PreviewGetsTheJobAndARunWithoutContentSaysSo)
{
    RunCentral([&](CPrintCentralDlg& central, CDialogDriver& driver) {
        Check(central, "Huvudbok");
        driver.Click(9840);
        // The recording output adds one entry for each job previewed, and the entry holds the
        // number of pages. One entry means one job, not one page.
        EXPECT_EQ(m_outputs.pages.size(), 1u);
        // The closing control has no printout yet: a run of it alone prints nothing.
        Check(central, "Huvudbok");
        // "Huvudbok" was taken out by the second Check, so this part is alone in the run. The
        // click below must show the message and add no entry, which is why the count is still 1
        // after the dialog.
        Check(central, "Bokslutskontrollen");
        central.CollectSettings();
        driver.Click(9840);
    });
    ASSERT_EQ(m_outputs.pages.size(), 1u);
    EXPECT_GT(m_outputs.pages[0], 0);
    EXPECT_EQ(std::string(m_boxes.LastText()), "Det fanns inga uppgifter att skriva ut.");
    // The flag must also be cleared on the way out of a run that found nothing to print.
    EXPECT_FALSE(GetPrintCentralState().printCentralFlag);
}

TEST_F(PrintCentralTest, AllPagesReachTheLastPageOfTheJob)
{
    // A job of 1 600 pages laid out over the central's range of all pages prints every page.
    class CLongPrintout : public CPrintData
    {
    public:
        // Breaks the page before every text but the first, which gives 1600 pages without an empty
        // one at the start or the end.
        int Print(int) override
        {
            for (int page = 0; page < 1600; ++page)
            {
                if (page)
                    PageBreak();
                PrintText("Sida");
            }
            return 1;
        }
    };
    CPrintListData list;
    list.m_bAllPages = 1;
    int first = 0, last = 0;
    // All pages are passed on as the range 1 to 10000, where the end is a ceiling and not a count.
    // It has to lie above the longest job, or the last pages would be cut off.
    PrintCentralPageRange(list, first, last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 10000);
    list.m_bAllPages = 0;
    // A last page of 0 means that none was given. The range 5 to 0 therefore becomes 5 to 10000
    // and not an empty one.
    list.m_nFirstPage = 5;
    list.m_nLastPage = 0;
    PrintCentralPageRange(list, first, last);
    EXPECT_EQ(first, 5);
    EXPECT_EQ(last, 10000);

    list.m_bAllPages = 1;
    PrintCentralPageRange(list, first, last);
    CPrintDocument job(1, 0);
    auto* printout = new CLongPrintout;
    job.AddPrintData(printout, 0);
    ASSERT_TRUE(job.PrintWithDialog(first, last));
    // PrintWithDialog lays the job out into its storage, and PrintPages then sends the stored
    // pages on. The spooler ends at 1600 and not 3200, so the first of the two calls sends no
    // pages itself.
    EXPECT_EQ(job.Storage().m_pages.size(), 1600u);
    EXPECT_EQ(job.Storage().PrintPages(false, nullptr), 1600);
    EXPECT_EQ(m_spooler.m_pages.size(), 1600u);
}

TEST_F(PrintCentralTest, ScheduleSelectionQuickChoices)
{
    // Four schedules: a schedule with two below it, and a second one at its level.
    struct Made
    {
        int type;
        const char* name;
        int level;
    };
    for (const Made& made : {Made{10, "Kundfordringar", 1}, Made{11, "Kundreskontra", 2},
                             Made{12, "Osäkra kundfordringar", 3}, Made{13, "Varulager", 1}}) {
        auto schedule = std::make_unique<CBlkData>();
        schedule->SetName(made.name);
        // The raw pointer is taken before the schedule is moved into the collection, which owns it
        // from then on. The id is read through it after the insertion and ties the tree node to
        // its schedule.
        CBlkData* added = schedule.get();
        GetScheduleCollection().InsertBlock(made.type, std::move(schedule), false, true);
        const int id = added->GetUniqueId();
        auto node = std::make_unique<CBilageNodeInfo>(made.level, made.name, TREEKIND_DOCUMENT, 1, id);
        node->m_scheduleType = made.type;
        node->m_nodeId = id;
        node->m_category = NODECAT_SCHEDULE;
        GetScheduleTree().Append(std::move(node));
    }
    // The tree and the collection are shared by the whole program. A destructor empties them even
    // when an ASSERT leaves the test early, so later tests do not find these four schedules.
    struct CleanUp
    {
        ~CleanUp()
        {
            GetScheduleTree().DeleteAll();
            GetScheduleCollection().RemoveAll();
        }
    } cleanUp;
    CBlkSel schedules;
    ASSERT_TRUE(schedules.CollectSchedules(true));
    ASSERT_EQ(schedules.GetCount(), 4);
    // Selected in the data before the dialog is opened; the first run expects to find row 2
    // marked.
    schedules.Entry(2).selected = 1;
    // The script is queued first because DoModal does not return until the dialog is closed. Each
    // script must therefore end with a click that closes it: 1000 for OK or 2 for cancel.
    auto run = [&](std::function<void(CPrDeklSel&, CDialogDriver&)> script) {
        QueueModalScript([&](CDialog& dialog) {
            auto& selection = dynamic_cast<CPrDeklSel&>(dialog);
            CDialogDriver driver(dialog);
            script(selection, driver);
        });
        CPrDeklSel dialog;
        dialog.m_pBlkSel = &schedules;
        return dialog.DoModal();
    };
    // Only a value above zero counts as selected, as GetSel answers an error with a negative
    // number.
    auto selected = [](CPrDeklSel& dialog) {
        std::vector<int> rows;
        for (int row = 0; row < dialog.m_list.GetCount(); ++row)
            if (dialog.m_list.GetSel(row) > 0)
                rows.push_back(row);
        return rows;
    };
    run([&](CPrDeklSel& dialog, CDialogDriver& driver) {
        EXPECT_EQ(std::string(driver.Text(9526)), "4");
        EXPECT_EQ(selected(dialog), std::vector<int>{2});
        // Clears the whole selection. With nothing selected OK is disabled, so an empty choice
        // cannot be confirmed.
        driver.Click(9529);
        EXPECT_FALSE(Enabled(driver, 1000));
        EXPECT_EQ(std::string(driver.Text(9527)), "0");
        // The branch of the last row is the row alone; of a main schedule its subtree.
        dialog.m_list.SetCaretIndex(3, true);
        driver.Click(2666);
        EXPECT_EQ(selected(dialog), std::vector<int>{3});
        driver.Click(9529);
        // The branch runs from the caret row until the next row at the same level or above. The
        // levels are 1, 2, 3 and 1, so from row 0 it takes rows 0 to 2 and stops before row 3.
        dialog.m_list.SetCaretIndex(0, true);
        driver.Click(2666);
        EXPECT_EQ(selected(dialog), (std::vector<int>{0, 1, 2}));
        EXPECT_TRUE(Enabled(driver, 1000));
        // Replaces the selection with the main schedules, the rows at level 1. Rows 1 and 2 are
        // dropped although they were selected just before.
        driver.Click(1845);
        EXPECT_EQ(selected(dialog), (std::vector<int>{0, 3}));
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/schedule-print-selection.png"));
        driver.Click(9528);
        EXPECT_EQ(std::string(driver.Text(9527)), "4");
        // "Avbryt" after the quick choices.
        driver.Click(2);
    });
    // The dialog works on its own selection and writes it back only on OK. After the cancel, entry
    // 2 is still the selected one, even though every row was marked at the end.
    EXPECT_EQ(schedules.Entry(0).selected, 0);
    EXPECT_EQ(schedules.Entry(2).selected, 1);
    EXPECT_EQ(run([&](CPrDeklSel&, CDialogDriver& driver) {
                  driver.Click(1845);
                  driver.Click(1000);
              }),
              IDOK);
    // OK writes every row back, the deselected ones included: entries 0 and 3 are set, and entry 2
    // from before the dialog is cleared.
    EXPECT_EQ(schedules.Entry(0).selected, 1);
    EXPECT_EQ(schedules.Entry(2).selected, 0);
    EXPECT_EQ(schedules.Entry(3).selected, 1);
}

TEST_F(PrintCentralTest, TheDirectSchedulePrintAsksAgainAfterThePrinterSetUp)
{
    CBlkData schedule;
    // Buttons are numbered from 1, so 3 is the printer set-up, labels[2] below, and 4 cancels. Two
    // set-ups and a cancel make three questions and two set-up dialogs.
    m_boxes.QueueButton(3);
    m_boxes.QueueButton(3);
    m_boxes.QueueButton(4);
    // Set on purpose before the cancelled run, so that a run which clears the switch too early is
    // noticed.
    SetNoSignatureSwitch(true);
    PrintScheduleDirectly(&schedule);
    ASSERT_EQ(m_boxes.Shown().size(), 3u);
    for (const MessageBoxRequest& box : m_boxes.Shown())
    {
        EXPECT_EQ(std::string(box.text), "Utskrift direkt till skrivare eller via förhandsgranskning?");
        ASSERT_EQ(box.labels.size(), 4u);
        EXPECT_EQ(std::string(box.labels[2]), "Skrivar&inställning");
    }
    EXPECT_EQ(m_spooler.m_dialogCount, 2);
    EXPECT_TRUE(m_spooler.m_pages.empty());
    // Cancelled before anything was laid out: the switch is as it was.
    EXPECT_TRUE(GetNoSignatureSwitch());

    // Printing clears a no-signature switch left on by an earlier run.
    m_boxes.QueueButton(1);
    PrintScheduleDirectly(&schedule);
    EXPECT_FALSE(GetNoSignatureSwitch());
    // The switch is shared by the program and is reset here even when the check above has failed,
    // since EXPECT lets the test go on.
    SetNoSignatureSwitch(false);
}

TEST_F(PrintCentralTest, StatementReportsAndTheClosingControlWaitForTheirPrintouts)
{
    // The reports are there while a closing is open; the closing control waits for its layer.
    EXPECT_TRUE(IsStatementReportAvailable());
    GetBokfData().m_IsOpen = 0;
    EXPECT_FALSE(IsStatementReportAvailable());
    GetBokfData().m_IsOpen = 1;
    EXPECT_FALSE(IsClosingControlAvailable());
    // Without a registered control the call is harmless and answers 0.
    EXPECT_EQ(RunClosingControl(), 0);
    // A registered closing control counts before printing when the setting asks for it.
    int runs = 0;
    // Registering a function is all that makes the control available. It captures the local
    // counter, so it may only be called while this test runs.
    GetPrintCentralState().closingControl.run = [&] {
        ++runs;
        return kClosingControlGoTo;
    };
    EXPECT_TRUE(IsClosingControlAvailable());
    QueueModalScript([&](CDialog& dialog) {
        CDialogDriver driver(dialog);
        EXPECT_TRUE(driver.Item(2888)->IsWindowVisible());
        EXPECT_TRUE(driver.Item(2888)->IsWindowEnabled());
        driver.Click(2888);
        // The click may already have closed the dialog, and a closed dialog has no window handle.
        // If it is still open it is ended here, as OpenPrintCentral would otherwise not return.
        if (dialog.m_hWnd)
            dialog.EndDialog(IDCANCEL);
    });
    // "Gå till" closes the print central.
    EXPECT_EQ(OpenPrintCentral(false), IDCANCEL);
    EXPECT_EQ(runs, 1);
}

TEST_F(PrintCentralTest, ACheckTurnedByTheListSelectsThePart)
{
    RunCentral([&](CPrintCentralDlg& central, CDialogDriver&) {
        const int row = central.FindRow("Kopplingstabell");
        // The notification does not say which row was turned, so the right row has to be current
        // before it is sent.
        central.m_partList.SetCurSel(row);
        // The list turns the check of the current row and tells of it; the part follows, with
        // or without the space bar held.
        central.m_partList.SetCheck(row, 1);
        // Sent by hand in the form the list box uses towards its parent: the control's id in the
        // low word and the notification code in the high word.
        central.SendMessage(WM_COMMAND, MAKEWPARAM(9714, CLBN_CHKCHANGE), 0);
        EXPECT_EQ(central.List().m_kopplingsTabell.Vald, 1);
        EXPECT_TRUE(central.GetTab(row)->GetDlgItem(2612)->IsWindowEnabled());
        // The part prints only with one of its options.
        EXPECT_FALSE(central.List().AnySelected());
        CDialogDriver page(*central.GetTab(row));
        // Vald alone is not enough for this part. With option 2613 on, AnySelected turns true, and
        // it falls back to false once the check is removed.
        page.Click(2613);
        EXPECT_TRUE(central.List().AnySelected());
        central.m_partList.SetCheck(row, 0);
        SetKeyDown(VK_SPACE, true);
        central.SendMessage(WM_COMMAND, MAKEWPARAM(9714, CLBN_CHKCHANGE), 0);
        // The key state outlives the message, so it is reset before the checks to keep the space
        // bar from seeming held in later steps.
        ResetKeyStates();
        EXPECT_EQ(central.List().m_kopplingsTabell.Vald, 0);
        EXPECT_FALSE(central.GetTab(row)->GetDlgItem(2612)->IsWindowEnabled());
        EXPECT_FALSE(central.List().AnySelected());
    });
}

TEST_F(PrintCentralTest, ReportOptionsDependOnTheirReports)
{
    RunCentral([&](CPrintCentralDlg& central, CDialogDriver&) {
        Check(central, "Balans-/Resultatrapporter");
        CPrintTab* page = central.GetTab(central.FindRow("Balans-/Resultatrapporter"));
        CDialogDriver on(*page);
        struct Case
        {
            int click;
            int option;   // the dependent control
            bool enabled; // afterwards
        };
        // The order of the rows matters, as each click turns an option over and the page is kept
        // between them. A click of 0 only checks the starting state. 1762 is enabled by either
        // 1740 or 1754: 1740 on enables it, 1740 off disables it, and 1754 enables it again. 1763
        // follows 1755 or 1741 in the same way, and 2664 follows 2615.
        const Case cases[] = {{0, 1762, false}, {0, 2664, false}, {0, 1763, false}, {1740, 1762, true},
                              {1740, 1762, false}, {1754, 1762, true}, {2615, 2664, true}, {1755, 1763, true},
                              {1755, 1763, false}, {1741, 1763, true}};
        for (const Case& c : cases)
        {
            if (c.click)
                on.Click(c.click);
            // IsWindowEnabled answers a BOOL, where any value but zero means enabled, so it is
            // made a bool before the comparison.
            EXPECT_EQ(page->GetDlgItem(c.option)->IsWindowEnabled() != FALSE, c.enabled) << c.click << " " << c.option;
        }
    });
}

TEST_F(PrintCentralTest, TheAnnualReportPageSelectsThePreselectedDocument)
{
    CARSel documents;
    documents.m_entries.resize(5);
    CPrintListData& list = GetProgramPrintList();
    // The program's own print list now points at a local object. The pointer must be taken back
    // before the test ends, which the last line does.
    list.m_arsRedovisning.m_pSelection = &documents;
    // Counted from zero: 3 is the fourth of the five documents, and the same index is used for the
    // list row and the entry.
    list.m_arsRedovisning.m_nPreselected = 3;
    QueueModalScript([&](CDialog& dialog) {
        auto& central = dynamic_cast<CPrintCentralDlg&>(dialog);
        auto* page = dynamic_cast<CPrintArsRedovisningTab*>(central.GetTab(central.FindRow("Årsredovisning")));
        ASSERT_NE(page, nullptr);
        CDialogDriver on(*page);
        EXPECT_EQ(std::string(on.Text(9526)), "5");
        // The page selects the document when it is set up, before the part itself is checked: one
        // of five is marked in the list and in the entries.
        EXPECT_EQ(std::string(on.Text(9527)), "1");
        EXPECT_GT(page->m_list.GetSel(3), 0);
        EXPECT_EQ(documents.m_entries[3].selected, 1);
        EXPECT_EQ(documents.m_entries[0].selected, 0);
        // Selected with its one document the part prints; every document by "A&lla".
        Check(central, "Årsredovisning");
        EXPECT_TRUE(list.AnySelected());
        on.Click(9528);
        EXPECT_EQ(std::string(on.Text(9527)), "5");
        EXPECT_EQ(documents.m_entries[0].selected, 1);
        // With no document left the part no longer counts as selected, although its row is still
        // checked.
        on.Click(9529);
        EXPECT_EQ(std::string(on.Text(9527)), "0");
        EXPECT_FALSE(list.AnySelected());
        dialog.EndDialog(IDCANCEL);
    });
    {
        // Opened directly on the program's list so that the selection set above is used. The inner
        // block destroys the dialog before the pointer is cleared, so it does not see the list
        // without its documents.
        CPrintCentralDlg central(&list);
        central.DoModal();
    }
    list.m_arsRedovisning.m_pSelection = nullptr;
}

TEST_F(PrintCentralTest, WithoutAPrinterOnlyPaperNeedsOne)
{
    // A fake system without any printer, which takes the place of the fixture's spooler as the
    // registered one while it exists.
    CFakeSpooler none(false);
    const std::string path = Path("utan-skrivare.pdf");
    SavePdfAs(path);
    RunCentral([&](CPrintCentralDlg& central, CDialogDriver& driver) {
        Check(central, "Kontosammanställning");
        driver.Click(9602);
        // Checked right after the PDF and before the other outputs, so the single box found at the
        // end cannot have come from the PDF.
        EXPECT_TRUE(m_boxes.Shown().empty());
        driver.Click(9840);
        EXPECT_EQ(m_outputs.pages.size(), 1u);
        driver.Click(1000);
    });
    // Without a printer to ask for the paper size, the PDF is still laid out on A4 and holds the
    // account rows.
    EXPECT_NE(RunCommand("pdfinfo '" + path + "'").find("(A4)"), std::string::npos);
    EXPECT_NE(RunCommand("pdftotext '" + path + "' -").find("1930"), std::string::npos);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(std::string(m_boxes.Shown()[0].text), "Hittar ej uppgifter om aktuell skrivare.");
    // The printer system is the one registered before the runs.
    EXPECT_EQ(&GetPrinterSystem(), static_cast<CPrinterSystem*>(&none));
}
