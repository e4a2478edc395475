// The balance sheet and the income statement of the simulation company's opened closing as the
// printouts show them: inside the annual report (PDF from the print central and RTF), as the
// plain reports of the print central and as the previews of the main window's report commands.

#include "ProgramPartsTestSupport.h"
#include "PrintCentralTestSupport.h"
#include "RunningProgram.h"
#include "SimulationClosing.h"

#include "../platform/os/TempHome.h"
#include "program/ArdenoApp.h"
#include "app/PageViewTable.h"
#include "app/StartupRegistry.h"
#include "data/ActionListSection.h"
#include "data/BokfData.h"
#include "pages/accounts/AccountPagesRegistration.h"
#include "data/KontoHanterare.h"
#include "data/NewClosing.h"
#include "mainwindow/BilageListDialogView.h"
#include "mainwindow/ImportExportCommands.h"
#include "mainwindow/MainFrame.h"
#include "mainwindow/MainPageView.h"
#include "mainwindow/PrintCentralDlg.h"
#include "mainwindow/PrintCommands.h"
#include "mainwindow/PrintListData.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/SystemInfo.h"
#include "platform/os/SpecialFolders.h"
#include "platform/os/XdgFolders.h"
#include "platform/text/CodePage.h"
#include "print/PdfExport.h"
#include "print/PrintHandler.h"
#include "report/ReportCtrl.h"
#include "schedules/framework/generic/GenericSchedules.h"
#include "schedules/framework/main/MainSchedule.h"
#include "pages/schedules/management/ProgramClosingHosts.h"
#include "statements/RRFunk.h"
#include "statements/ResultatAnalys.h"
#include "statements/StatementContext.h"
#include "statements/StatementLoad.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

std::string RunTool(const std::string& command) { return RunCommand(command); }

// The comparison is byte by byte, so the text must already be in the code page of the fragments;
// an empty fragment is found in every text.
bool Has(const std::string& text, const char* fragment) { return text.find(fragment) != std::string::npos; }

// The pages of a PDF as pdftotext reads them, in the program's code page.
std::vector<std::string> PdfPages(const std::string& path)
{
    // pdftotext ends a page with a form feed. "A\fB\f" gives the pages "A" and "B", and index i
    // holds page i + 1 of the file, which PageNumberWith and SavePagePicture count on.
    std::vector<std::string> pages;
    // The tool's UTF-8 is turned into the program's code page first; otherwise a fragment with å,
    // ä or ö would not be found by the byte comparison in Has.
    const std::string all = Utf8ToAnsi(RunTool("pdftotext -layout '" + path + "' -").c_str()).GetString();
    size_t start = 0;
    // An empty stretch between two form feeds is kept as an empty page, so the pages after it keep
    // their numbers and a stray blank page stays visible to the tests.
    for (size_t end; (end = all.find('\f', start)) != std::string::npos; start = end + 1)
        pages.push_back(all.substr(start, end - start));
    // Text after the last form feed counts as a page of its own, but a file that ends with a form
    // feed gets no empty extra page.
    if (start < all.size())
        pages.push_back(all.substr(start));
    return pages;
}

// The first page holding every fragment; empty when none does.
std::string PageWith(const std::vector<std::string>& pages, std::initializer_list<const char*> fragments)
{
    // The fragments must stand together on one page; a text spread over two pages is not found.
    // Callers that need a whole statement join the results of two searches. An empty fragment list
    // would give the first page.
    for (const std::string& page : pages) {
        bool all = true;
        for (const char* fragment : fragments)
            all = all && Has(page, fragment);
        if (all)
            return page;
    }
    return {};
}

// The line of the text that starts (after blanks) with the label.
std::string LineOf(const std::string& text, const char* label)
{
    // The label goes into the pattern as it stands, so it must hold no characters with a meaning
    // in regular expressions. It is matched as a prefix and the first such line wins. Except on
    // the text's first line, the result begins with the line break before it.
    const std::regex line("(^|\n) *" + std::string(label) + "[^\n]*");
    std::smatch m;
    return std::regex_search(text, m, line) ? m.str() : std::string();
}

// The amounts of a line: groups of digits with blanks between thousands, signs kept.
std::vector<std::string> AmountsOf(const std::string& line)
{
    std::vector<std::string> amounts;
    // One blank followed by three digits continues an amount, while two or more blanks or the end
    // of the line close it. "Summa  1 234 567  -890" gives "1 234 567" and "-890". A note number
    // in a column of its own is also taken as an amount, so a row such as "Kassa och bank  7  1
    // 234" gives "7" and "1 234".
    const std::regex amount("-?\\d{1,3}(?: \\d{3})*(?:,\\d+)?(?= {2,}|$)");
    // The iterator keeps a pointer to the expression, which is why the expression is a named local
    // that outlives the loop and not a temporary.
    for (auto it = std::sregex_iterator(line.begin(), line.end(), amount); it != std::sregex_iterator(); ++it)
        amounts.push_back(it->str());
    return amounts;
}

// Preview outputs that write the pages of each job they are given as a PDF file in the folder
// (one file per job, numbered from 1) and delete the job.
class CPdfWritingOutputs : public CPrintOutputs
{
public:
    // The job belongs to the outputs from here on: its pages are read for the export and it is
    // then deleted, whether or not the file could be written. A failed export shows as a missing
    // entry in the list of files.
    void ShowModalPreview(CPrintDocument* job) override
    {
        // The number comes from the files listed so far: with none listed the file is
        // preview1.pdf, with one it is preview2.pdf. A test that clears the list therefore starts
        // again at preview1.pdf and writes over the earlier file, so it must read a preview before
        // the next round.
        CString path = (folder + "/preview" + std::to_string(files.size() + 1) + ".pdf").c_str();
        if (ExportPagesToPdf(job->Storage(), false, false, &path, nullptr, true))
            files.push_back(path.GetString());
        delete job;
    }
    // A preview window without a modal loop is treated like the modal one, so a test finds its PDF
    // in the same list whichever way a command opens its preview.
    void OpenPreviewWindow(CPrintDocument* job) override { ShowModalPreview(job); }
    // Output that is not a preview leaves no file. The job is still deleted, because ownership
    // passes here too, and false tells the caller that nothing was put out.
    bool Output(CPrintDocument* job) override
    {
        delete job;
        return false;
    }
    // Must be set before the first preview; SetUp does so before it installs the outputs.
    std::string folder;
    // Paths of the written previews, oldest first. Tests clear the list to count the previews of a
    // single command.
    std::vector<std::string> files;
};

// Gives each test a temporary home, a started program with its main frame, and the simulation
// company's closing opened in it. Much of the state involved is reached through free functions and
// outlives a test, so what SetUp installs or a test changes there has to be taken back in
// TearDown.
class StatementPrintouts : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // A failed assertion in SetUp skips the test's body, but TearDown still runs. It then
        // works on the members as far as they were set, with m_previousOutputs still null.
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        // As the program's start registers them.
        RegisterProgramPartsAsAtStart();
        RegisterImportExportCommands();
        // Default display metrics replace those of the real screen, so the layout does not hang on
        // the machine that runs the test.
        SetDisplayMetricsSource([] { return CDisplayMetrics{}; });
        SetProgramFilePathForTests(ARDENO_PROGRAM);
        // The closing model and the print central's state are cleared before the program starts,
        // so that nothing an earlier test left behind is taken up by it.
        ResetClosingModel();
        ResetPrintCentralState();
        ASSERT_TRUE(StartProgramForPages(m_app, m_frame));
        ASSERT_TRUE(OpenSimulationClosing(Path("sim") + "/", m_boxes, false));
        // The tests compare and print the shared templates; without rows, later failures would
        // look like printing errors instead of a closing that did not load.
        ASSERT_TRUE(GetBalanceSheetTemplate().HasRows());
        ASSERT_NE(GetReportCtrl(), nullptr);
        m_outputs.folder = Path("");
        // The former outputs are kept so that TearDown can put them back; the installed ones are a
        // member and die with the fixture.
        m_previousOutputs = SetPrintOutputs(&m_outputs);
    }

    void TearDown() override
    {
        // The global pointer must be turned away from m_outputs before the fixture is destroyed.
        SetPrintOutputs(m_previousOutputs);
        ClearModalScripts();
        // The function set by PrintToPdf holds the fixture's this pointer and would otherwise
        // outlive it.
        SetPdfSaveDialog(nullptr);
        EndProgram(m_app);
        GetStartupRegistry().Reset();
        GetPageViewTable().Reset();
        ResetPrintCentralState();
        ResetClosingModel();
        ResetStatementContext();
        SetProgramFilePathForTests(nullptr);
        SetDisplayMetricsSource(nullptr);
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }

    // Asks the frame for the state a menu would show. The answer starts as false, so a command the
    // frame leaves untouched counts as disabled; the check mark is not used.
    bool Enabled(UINT id)
    {
        bool enabled = false, checked = false;
        m_frame->QueryCommandState(id, enabled, checked);
        return enabled;
    }

    void RunCentral(const std::function<void(CPrintCentralDlg&, CDialogDriver&)>& script) { RunPrintCentral(script); }
    static void Check(CPrintCentralDlg& central, const char* title) { CheckPrintCentralPart(central, title); }

    // Runs the print central to a PDF file with the parts checked and the options set.
    std::vector<std::string> PrintToPdf(const std::string& name, std::initializer_list<const char*> partsToCheck,
                                        const std::function<void(CPrintListData&)>& options = {})
    {
        // The whole way is: set the answer of the save dialog, run the central's dialog with a
        // script that checks parts and presses the print button, then read the written file back
        // as text. Each call within a test needs a name of its own, or an earlier file could pass
        // for the new one.
        const std::string path = Path(name);
        // The function stays set after this call returns, so the path is captured by value. It
        // also keeps the request, from which a test can read the file name and folder that were
        // offered.
        SetPdfSaveDialog([this, path](const CPdfSaveDialogRequest& request, CString& chosen) {
            m_lastRequest = request;
            chosen = path.c_str();
            return true;
        });
        RunCentral([&](CPrintCentralDlg& central, CDialogDriver& driver) {
            for (const char* part : partsToCheck)
                Check(central, part);
            // An empty function means that the parts are printed with the settings the central
            // opens with.
            if (options) {
                // The options are written straight into the list's data and not through the
                // controls. That is why the pages are then told of a change and the settings
                // collected before the button is looked at.
                options(central.List());
                // As after a click on the page's controls.
                for (int i = 0; i < central.GetPageCount(); ++i)
                    central.GetTab(i)->OnControlChanged(1740);
                central.CollectSettings();
            }
            // An assertion inside the script leaves just the script. The steps below still run and
            // report the file that was not written.
            ASSERT_TRUE(driver.Item(9602)->IsWindowEnabled());
            driver.Click(9602);
        });
        struct stat info {};
        // This has to be an EXPECT, since the fatal checks of the test library can be used only in
        // functions returning void. The text of the last message box says why the print was
        // refused.
        EXPECT_EQ(stat(path.c_str(), &info), 0) << "no PDF written: " << m_boxes.LastText();
        // Kept for SavePagePicture, which needs the file and not its text.
        m_lastPdf = path;
        return PdfPages(path);
    }

    // Declared before m_app and so destroyed after it: the program is given these boxes when the
    // closing is opened.
    CScriptedMessageBoxes m_boxes;
    std::unique_ptr<CArdenoApp> m_app;
    // Set by the start of the program and not owned here.
    CMainFrame* m_frame = nullptr;
    CPdfWritingOutputs m_outputs;
    // Stays null until SetUp has reached its last step.
    CPrintOutputs* m_previousOutputs = nullptr;
    std::string m_lastPdf;
    // What the program last asked the save dialog for, with the suggested name and folder.
    CPdfSaveDialogRequest m_lastRequest;
};

// The page (numbered from 1) of the pages that holds every fragment; 0 when none does.
int PageNumberWith(const std::vector<std::string>& pages, std::initializer_list<const char*> fragments)
{
    // The same search as PageWith, but the result is the page's number, as pdftoppm counts: a hit
    // at index 2 gives 3. The numbers also let tests compare the order of printouts, and 0 cannot
    // be mistaken for a page.
    for (size_t i = 0; i < pages.size(); ++i) {
        bool all = true;
        for (const char* fragment : fragments)
            all = all && Has(pages[i], fragment);
        if (all)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// The PDF's page as a picture in the build folder, for the developer to look at.
void SavePagePicture(const std::string& pdf, int page, const char* name)
{
    const std::string n = std::to_string(page);
    // The name goes without an extension, because pdftoppm adds .png itself; -singlefile keeps it
    // from adding the page number too.
    const std::string target = std::string(GetTestProgramFolder().GetString()) + "/" + name;
    // The first and last page are the same number, so one page is drawn. The outcome is not
    // checked: a tool that cannot write the picture does not fail the test.
    RunTool("pdftoppm -png -r 70 -singlefile -f " + n + " -l " + n + " '" + pdf + "' '" + target + "'");
}

TEST_F(StatementPrintouts, TheAnnualReportPrintsBothStatementsWithTheirColumnHeadings)
{
    const std::vector<std::string> pages = PrintToPdf("arsredovisning.pdf", {"Årsredovisning"});
    ASSERT_FALSE(pages.empty());

    // Two fragments are needed, since "Belopp i kr" heads the columns of the balance sheet as
    // well.
    const std::string income = PageWith(pages, {"Belopp i kr", "Nettoomsättning"});
    // The pictures are made before the assertions so that they are there to look at when one of
    // them fails.
    SavePagePicture(m_lastPdf, PageNumberWith(pages, {"Belopp i kr", "Nettoomsättning"}), "statement-income-report");
    SavePagePicture(m_lastPdf, PageNumberWith(pages, {"SUMMA TILLGÅNGAR"}), "statement-balance-report");
    ASSERT_FALSE(income.empty()) << "no income statement page";
    EXPECT_TRUE(Has(income, "Resultaträkning")) << income;
    EXPECT_TRUE(Has(income, "Belopp i kr")) << income;
    // The word limits keep a longer word such as "Noter" from passing for the heading of the note
    // column.
    EXPECT_TRUE(std::regex_search(income, std::regex("\\bNot\\b"))) << income;
    // The periods of the two years heading the columns.
    EXPECT_TRUE(std::regex_search(income, std::regex("2012-01-01-"))) << income;
    EXPECT_TRUE(std::regex_search(income, std::regex("2012-12-31"))) << income;
    EXPECT_TRUE(std::regex_search(income, std::regex("2011-12-31"))) << income;
    // Whole kronor: the rows carry amounts without decimals.
    const std::string incomePages = income + PageWith(pages, {"Belopp i kr", "Årets resultat"});
    for (const char* row : {"Nettoomsättning", "Årets resultat"}) {
        // The statement may run over two pages, so the page with the year's result was appended.
        // When one page holds both rows its text stands there twice, which does no harm because
        // LineOf takes the first match.
        const std::string line = LineOf(incomePages, row);
        const std::vector<std::string> amounts = AmountsOf(line);
        // Without this the loop below would have nothing to look at and the row would pass
        // unchecked.
        ASSERT_FALSE(amounts.empty()) << row << ": " << line;
        // A comma would be the decimal sign, as in "1 234,50"; whole kronor read "1 235".
        for (const std::string& amount : amounts)
            EXPECT_EQ(amount.find(','), std::string::npos) << row << ": " << line;
    }

    const std::string balance = PageWith(pages, {"SUMMA TILLGÅNGAR"});
    ASSERT_FALSE(balance.empty()) << "no balance sheet page";
    EXPECT_TRUE(Has(balance, "Balansräkning")) << balance;
    // Joined for the same reason as the income pages: the two sums may stand on different pages.
    const std::string balancePages = balance + PageWith(pages, {"SUMMA EGET KAPITAL OCH SKULDER"});
    const std::vector<std::string> assets = AmountsOf(LineOf(balancePages, "SUMMA TILLGÅNGAR"));
    const std::vector<std::string> claims = AmountsOf(LineOf(balancePages, "SUMMA EGET KAPITAL OCH SKULDER"));
    ASSERT_FALSE(assets.empty()) << balancePages;
    // The amounts are compared as printed text and as whole lists, so the sheet must balance in
    // the year's column and in the previous year's, and both lines must have the same number of
    // columns.
    EXPECT_EQ(assets, claims) << balancePages;
    // The cash row carries its note's number in the note column, left of the amounts.
    const std::string cash = LineOf(balancePages, "Kassa och bank");
    EXPECT_TRUE(std::regex_search(cash, std::regex("Kassa och bank +\\d{1,2} +-?\\d"))) << cash;

    // The statement documents' own texts are the editor's notes, and the unit fields of the
    // report's tables are filled in.
    for (const std::string& page : pages) {
        EXPECT_FALSE(Has(page, "skrivs ut från")) << page;
        EXPECT_FALSE(Has(page, "#ENHETKR")) << page;
    }
}

TEST_F(StatementPrintouts, TheAnnualReportAsRtfHoldsTheStatementRows)
{
    const std::string path = Path("arsredovisning.rtf");
    CString error;
    // The export is called directly, without the print central's dialog, and gives its reason in
    // the error text when it returns false.
    ASSERT_TRUE(ExportAnnualReportRtf(path.c_str(), error, false, true)) << error.GetString();
    // unrtf writes the program's own code page.
    const std::string text = RunTool("unrtf --text '" + path + "'");
    // The text is searched as a whole, since unrtf's output is not split into pages here. The
    // check is that the rows came along, not where they stand.
    for (const char* row : {"Belopp i kr", "Nettoomsättning", "Årets resultat", "SUMMA TILLGÅNGAR",
                            "SUMMA EGET KAPITAL OCH SKULDER", "Kassa och bank"})
        EXPECT_TRUE(Has(text, row)) << row << "\n" << text;
}

TEST_F(StatementPrintouts, ThePlainReportsOfThePrintCentralListAccountsOnlyWhenAsked)
{
    struct Case
    {
        int withAccounts;
        bool accountRowShown;
    };
    // The heading row must be there in both rounds; what differs is the row of account 1930
    // beneath it.
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.withAccounts);
        const std::vector<std::string> pages =
            PrintToPdf("rapport" + std::to_string(c.withAccounts) + ".pdf", {"Balans-/Resultatrapporter"},
                       [&](CPrintListData& list) {
                           // Both reports are set explicitly, so the result does not rest on what
                           // the part has switched on when it is checked. With the income report
                           // off, its title must not turn up anywhere in the file.
                           list.m_rapport.BalansR.SetValue(1);
                           list.m_rapport.ResultatR.SetValue(0);
                           list.m_rapport.MedKonton.SetValue(c.withAccounts);
                       });
        const std::string report = PageWith(pages, {"Balansrapport"});
        ASSERT_FALSE(report.empty());
        EXPECT_TRUE(Has(report, "Kassa och bank")) << report;
        // The word limits make 1930 count as an account number of its own and not as digits inside
        // a longer number. Comparing with the expected value tests both the presence and the
        // absence.
        EXPECT_EQ(std::regex_search(report, std::regex("\\b1930\\b")), c.accountRowShown) << report;
        EXPECT_TRUE(PageWith(pages, {"Resultatrapport"}).empty());
    }
}

// A job whose items and their flags the test reads.
class CInspectedJob : public CPrintDocument
{
public:
    CInspectedJob() : CPrintDocument(2, 0) {}
    // The flags of the item's page header, then those the item itself was added with.
    std::vector<int> FlagsOf(const CPrintData* item) const
    {
        // Items and parameters run in parallel: m_parameters[i] belongs to m_items[i]. A report
        // added under a header gives two values, the header's first because it stands before its
        // item, so {2, 2} means that both were given flag 2. An item that is not in the job gives
        // an empty list.
        std::vector<int> flags;
        for (size_t i = 0; i < m_items.size(); ++i) {
            const auto* header = dynamic_cast<const CHeader*>(m_items[i]);
            // A header is tied to its item by address. Passing the shared template itself
            // therefore finds exactly the entries made for it.
            if (header && header->HeadingDocument() == item)
                flags.push_back(static_cast<int>(header->Value1()));
            else if (m_items[i] == item)
                flags.push_back(m_parameters[i]);
        }
        return flags;
    }
    bool Owns(const CPrintData* item) const
    {
        // Compares addresses with the list of items the job owns. An item can be printed by a job
        // without being in this list.
        for (const CPrintData* owned : m_owned)
            if (owned == item)
                return true;
        return false;
    }
};

TEST_F(StatementPrintouts, TheReportPartsAddTheStatementsSharedWithTheirFlags)
{
    struct Case
    {
        // The English reports have a data class and an adding function of their own, so the same
        // settings are made twice below.
        bool english;
        int withAccounts;
        // The expected flags of the header and of the report, in that order, as FlagsOf returns
        // them.
        std::vector<int> balance;
        std::vector<int> income;
    };
    // The flags add up: the income statement brings 1, a report without accounts 2 and the English
    // texts 64. The English income report without accounts thus has 64 + 2 + 1 = 67, and the
    // Swedish balance report with accounts has 0.
    const Case cases[] = {
        {false, 1, {0, 0}, {1, 1}},
        {false, 0, {2, 2}, {3, 3}},
        {true, 1, {64, 64}, {65, 65}},
        {true, 0, {66, 66}, {67, 67}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.english) + "/" + std::to_string(c.withAccounts));
        CInspectedJob job;
        bool added = false;
        if (c.english) {
            CRapportEngPrintInfoData part;
            part.Vald = 1;
            part.BalansR.SetValue(1);
            part.ResultatR.SetValue(1);
            part.MedKonton.SetValue(c.withAccounts);
            added = AddEnglishStatementReportParts(job, part);
        } else {
            CRapportPrintInfoData part;
            part.Vald = 1;
            part.BalansR.SetValue(1);
            part.ResultatR.SetValue(1);
            part.MedKonton.SetValue(c.withAccounts);
            added = AddStatementReportParts(job, part, nullptr, nullptr);
        }
        EXPECT_TRUE(added);
        // Two reports, each behind its own header.
        EXPECT_EQ(job.GetItemCount(), 4);
        EXPECT_EQ(job.FlagsOf(&GetBalanceSheetTemplate()), c.balance);
        EXPECT_EQ(job.FlagsOf(&GetIncomeStatementTemplate()), c.income);
        // The templates belong to the open closing and are used again in the next round, after
        // this round's job has been destroyed. A job that owned them would take them along.
        EXPECT_FALSE(job.Owns(&GetBalanceSheetTemplate()));
        EXPECT_FALSE(job.Owns(&GetIncomeStatementTemplate()));
    }
    // Nothing chosen adds nothing.
    CInspectedJob empty;
    CRapportPrintInfoData none;
    // The part is chosen but no report in it is. The adding function must then return false and
    // must not leave a lone header behind.
    none.Vald = 1;
    EXPECT_FALSE(AddStatementReportParts(empty, none, nullptr, nullptr));
    EXPECT_EQ(empty.GetItemCount(), 0);
}

TEST_F(StatementPrintouts, TheFunctionStatementFollowsTheIncomeReportAsAStatementOfItsOwn)
{
    struct Case
    {
        bool english;
        // The statement's language code: 1 in the Swedish case and 0 in the English one, so it
        // cannot be read as an "is English" flag.
        int language;
        // Neither the income statement's 1 nor the 2 for omitted accounts appears here, just the
        // 64 of the English texts.
        std::vector<int> flags;
    };
    const Case cases[] = {{false, 1, {0, 0}}, {true, 0, {64, 64}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        CInspectedJob job;
        bool added = false;
        if (c.english) {
            CRapportEngPrintInfoData part;
            part.Vald = 1;
            part.BalansR.SetValue(1);
            part.ResultatR.SetValue(1);
            part.FunkResultatR.SetValue(1);
            added = AddEnglishStatementReportParts(job, part);
        } else {
            CRapportPrintInfoData part;
            part.Vald = 1;
            part.BalansR.SetValue(1);
            part.ResultatR.SetValue(1);
            part.FunkResultatR.SetValue(1);
            added = AddStatementReportParts(job, part, nullptr, nullptr);
        }
        EXPECT_TRUE(added);
        // Balance report, income report, then the statement by function, each under a header.
        ASSERT_EQ(job.GetItemCount(), 6);
        // Headers have the even indexes and the printouts the odd ones, so the three printouts are
        // items 1, 3 and 5.
        EXPECT_EQ(job.GetItem(1), &GetBalanceSheetTemplate());
        EXPECT_EQ(job.GetItem(3), &GetIncomeStatementTemplate());
        // The cast tells whether the third printout really is a statement by function; the null
        // check guards the uses below.
        auto* statement = dynamic_cast<CRRFunkData*>(job.GetItem(5));
        ASSERT_NE(statement, nullptr);
        EXPECT_EQ(statement->GetLanguage(), c.language);
        // This statement is made for the job and has to go with it, unlike the two templates,
        // which stay outside the job's ownership.
        EXPECT_TRUE(job.Owns(statement));
        EXPECT_EQ(job.FlagsOf(statement), c.flags);
    }
}

TEST_F(StatementPrintouts, TheResultAnalysisComesFirstOwnedWithItsBudgetChoice)
{
    const struct
    {
        int budget;
        bool reports;
        // Header and printout count as two: the analysis with three reports gives 4 * 2 = 8 items,
        // the analysis alone gives 2.
        int items;
    } cases[] = {{1, true, 8}, {0, true, 8}, {0, false, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.budget) + "/" + std::to_string(c.reports));
        CInspectedJob job;
        CRapportPrintInfoData part;
        part.Vald = 1;
        part.ResultatAnalys.SetValue(1);
        part.RABudget.SetValue(c.budget);
        part.BalansR.SetValue(c.reports ? 1 : 0);
        part.ResultatR.SetValue(c.reports ? 1 : 0);
        part.FunkResultatR.SetValue(c.reports ? 1 : 0);
        // In the last case the analysis is the one thing switched on, and that must be enough for
        // the part to count as having something to print.
        EXPECT_TRUE(part.HasSomethingToPrint());
        EXPECT_TRUE(AddStatementReportParts(job, part, nullptr, nullptr));
        ASSERT_EQ(job.GetItemCount(), c.items);
        // Item 0 is the header, so index 1 is the first printout whether or not reports follow.
        auto* analysis = dynamic_cast<CResultatAnalys*>(job.GetItem(1));
        ASSERT_NE(analysis, nullptr);
        // The choice must reach the analysis object itself, in both settings, and not stay in the
        // part's data.
        EXPECT_EQ(analysis->WithBudget(), c.budget);
        EXPECT_TRUE(job.Owns(analysis));
        EXPECT_EQ(job.FlagsOf(analysis), (std::vector<int>{0, 0}));
        // The analysis moves the reports two places back: they stand at 3, 5 and 7 here instead of
        // 1, 3 and 5.
        if (c.reports) {
            EXPECT_EQ(job.GetItem(3), &GetBalanceSheetTemplate());
            EXPECT_EQ(job.GetItem(5), &GetIncomeStatementTemplate());
            EXPECT_NE(dynamic_cast<CRRFunkData*>(job.GetItem(7)), nullptr);
        }
    }
}

TEST_F(StatementPrintouts, ThePrintCentralPrintsTheResultAnalysisBeforeTheReports)
{
    const std::vector<std::string> pages =
        PrintToPdf("resultatanalys.pdf", {"Balans-/Resultatrapporter"}, [](CPrintListData& list) {
            list.m_rapport.ResultatR.SetValue(1);
            list.m_rapport.FunkResultatR.SetValue(1);
            list.m_rapport.ResultatAnalys.SetValue(1);
            list.m_rapport.RABudget.SetValue(1);
        });
    // "Förändring %" is asked for as well, so the page must show the change between the years and
    // not just the title and the total.
    const int analysis = PageNumberWith(pages, {"Resultatanalys", "Summa intäkter", "Förändring %"});
    SavePagePicture(m_lastPdf, analysis, "resultatanalys-preview");
    // Stops the test unless the analysis opens the file, which also makes reading pages[0] below
    // valid.
    ASSERT_EQ(analysis, 1) << (pages.empty() ? std::string() : pages[0]);
    const int report = PageNumberWith(pages, {"Resultatrapport"});
    EXPECT_GT(report, analysis);
    // "Bruttoresultat" picks out the statement by function. The three numbers together fix the
    // order: analysis, income report, function statement.
    EXPECT_GT(PageNumberWith(pages, {"Resultaträkning", "Bruttoresultat"}), report);
    const std::string& page = pages[0];
    EXPECT_TRUE(Has(page, "Budget ")) << page;
    // Income positive: the first amount of the income total is not negative.
    const std::vector<std::string> income = AmountsOf(LineOf(page, "Summa intäkter"));
    ASSERT_FALSE(income.empty()) << page;
    EXPECT_NE(income[0][0], '-') << page;
    // The sign of results is a setting of the whole program. Printing with income shown as
    // positive must not leave it reversed for what comes after.
    EXPECT_FALSE(IsResultSignReversed());
}

// Counted before printing, the closing control's result names one warning in the singular and
// every other count in the plural; "fel" is the same word in both numbers.
TEST_F(StatementPrintouts, TheCountBeforePrintingNamesOneWarningInTheSingular)
{
    const int checkBefore = GetArdenoApp()->m_print.checkBeforePrint;
    // Switches on the count that the dialog shows when it opens. The former value is put back at
    // the end.
    GetArdenoApp()->m_print.checkBeforePrint = 1;
    // The real closing control is replaced by two functions, one that runs nothing and one that
    // hands out the numbers of the case, so the texts can be tested without a closing that has
    // such faults.
    GetPrintCentralState().closingControl.run = [] { return 0; };
    struct Case
    {
        int errors, warnings;
        const char* shown;
    } const cases[] = {
        {0, 0, "Bokslutskontrollen innehåller 0 fel och 0 varningar"},
        {0, 1, "Bokslutskontrollen innehåller 0 fel och 1 varning"},
        {1, 1, "Bokslutskontrollen innehåller 1 fel och 1 varning"},
        {1, 0, "Bokslutskontrollen innehåller 1 fel och 0 varningar"},
        {2, 2, "Bokslutskontrollen innehåller 2 fel och 2 varningar"},
        {2, 1, "Bokslutskontrollen innehåller 2 fel och 1 varning"},
        {1, 12, "Bokslutskontrollen innehåller 1 fel och 12 varningar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Set before the dialog is opened, since the text is read without pressing anything. The
        // function refers to the loop's case and is therefore removed after the loop.
        GetPrintCentralState().closingControl.count = [&c](int& errors, int& warnings) {
            errors = c.errors;
            warnings = c.warnings;
            return errors + warnings;
        };
        RunCentral([&](CPrintCentralDlg&, CDialogDriver& driver) {
            EXPECT_TRUE(driver.Item(2887)->IsWindowVisible());
            EXPECT_EQ(std::string(driver.Text(2887)), c.shown);
            // Compares addresses to find the second case, the one with a single warning. This
            // works because the loop takes its cases by reference; with copies the address would
            // not match.
            if (&c == cases + 1) {
                EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/print-central-one-warning.png"));
            }
        });
    }
    GetPrintCentralState().closingControl.count = nullptr;
    GetArdenoApp()->m_print.checkBeforePrint = checkBefore;
}

// A closing of a first fiscal year has no previous year: its result analysis, as its statements,
// prints the year's column alone, with no column of zeros for a year that was not and no change
// against it; a closing with a previous year prints both years and the change.
TEST_F(StatementPrintouts, TheResultAnalysisOfAFirstFiscalYearPrintsNoPreviousYear)
{
    CBokfData& data = GetBokfData();
    const int year = data.m_FiscalYearEnd.GetYear();
    // For the year 2012 the headings looked for are "Utfall 2012" and "Utfall 2011".
    const std::string thisYear = "Utfall " + std::to_string(year);
    const std::string lastYear = "Utfall " + std::to_string(year - 1);
    struct Case
    {
        const char* what;
        bool previousYear;
    } const cases[] = {{"two years", true}, {"a first fiscal year", false}};
    // The order of the cases matters: the second one takes the previous year out of the open
    // closing and does not put it back, so the case with two years has to come first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.previousYear) {
            // As a first closing is made: no previous year, and no balances of one.
            data.m_PrevYearStart = CPDate();
            data.m_PrevYearEnd = CPDate();
            CKontoHanterare& accounts = GetKontoHanterare();
            for (int i = 0; i < accounts.GetAccountCount(); ++i)
                accounts.GetAccountAt(i)->m_PrevYearBalance = CNum2();
            // The balances were written straight into the accounts, so the handler must be told
            // that its totals no longer hold; otherwise the analysis could print sums that still
            // contain the previous year.
            accounts.InvalidateTotals();
        }
        const std::vector<std::string> pages =
            PrintToPdf(std::string("resultatanalys-") + (c.previousYear ? "tva-ar" : "forsta-aret") + ".pdf",
                       {"Balans-/Resultatrapporter"}, [](CPrintListData& list) {
                           // Both reports are off, so the analysis is the one printout of the part
                           // that is asked for here.
                           list.m_rapport.ResultatR.SetValue(0);
                           list.m_rapport.BalansR.SetValue(0);
                           list.m_rapport.ResultatAnalys.SetValue(1);
                           list.m_rapport.RABudget.SetValue(0);
                       });
        const int number = PageNumberWith(pages, {"Resultatanalys", "Summa intäkter"});
        // The number is used as an index below, less one. A page that was not found would give 0 -
        // 1.
        ASSERT_GT(number, 0) << (pages.empty() ? std::string() : pages[0]);
        SavePagePicture(m_lastPdf, number, c.previousYear ? "resultatanalys-tva-ar" : "resultatanalys-forsta-aret");
        const std::string& page = pages[static_cast<size_t>(number - 1)];
        EXPECT_TRUE(Has(page, thisYear.c_str())) << page;
        // One line tests both cases: the heading must be there with a previous year and be gone
        // without one.
        EXPECT_EQ(Has(page, lastYear.c_str()), c.previousYear) << page;
        EXPECT_EQ(Has(page, "Förändring %"), c.previousYear) << page;
        // One amount a year on the income total.
        const std::string income = LineOf(page, "Summa intäkter");
        // Counting the amounts catches a column of zeros that lost its heading, which the searches
        // for the headings above would miss.
        EXPECT_EQ(AmountsOf(income).size(), c.previousYear ? 2u : 1u) << income;
        if (!c.previousYear) {
            EXPECT_FALSE(Has(page, "*")) << page;
        }
    }
}

TEST_F(StatementPrintouts, ThePrintCentralPrintsTheFunctionStatementAfterTheReportsWithIncomePositive)
{
    const std::vector<std::string> pages =
        PrintToPdf("funktion.pdf", {"Balans-/Resultatrapporter"}, [](CPrintListData& list) {
            list.m_rapport.BalansR.SetValue(1);
            list.m_rapport.ResultatR.SetValue(1);
            list.m_rapport.FunkResultatR.SetValue(1);
        });
    const int report = PageNumberWith(pages, {"Resultatrapport"});
    // Three fragments together single out the statement by function; the income report is found by
    // its own title "Resultatrapport".
    const int function = PageNumberWith(pages, {"Resultaträkning", "Bruttoresultat", "Rörelseresultat"});
    SavePagePicture(m_lastPdf, function, "funkrr-print");
    ASSERT_GT(report, 0);
    // The text after the assertion is built only when it fails. It then shows the whole print,
    // with a line of dashes after each page.
    ASSERT_GT(function, report) << [&] {
        std::string all;
        for (const std::string& p : pages)
            all += p + "\n----\n";
        return all;
    }();
    const std::string page = pages[static_cast<size_t>(function - 1)];
    // The plain form: kronor with two decimals, the year's net sales positive.
    const std::vector<std::string> sales = AmountsOf(LineOf(page, "Nettoomsättning"));
    ASSERT_FALSE(sales.empty()) << page;
    // The print central's form has decimals, so a comma is required here, where the annual report
    // forbids it.
    EXPECT_NE(sales[0].find(','), std::string::npos) << page;
    EXPECT_NE(sales[0][0], '-') << page;
    EXPECT_FALSE(IsResultSignReversed());
}

TEST_F(StatementPrintouts, TheAnnualReportOfAClosingByFunctionPrintsTheFunctionStatementInWholeKronor)
{
    // Chooses the income statement by function for the open closing. It has to be set before the
    // report is printed, since the report takes its statement from this setting.
    GetBokfData().m_IncomeStatementForm.SetValue(1);
    const std::vector<std::string> pages = PrintToPdf("arsredovisning-funktion.pdf", {"Årsredovisning"});
    const int number = PageNumberWith(pages, {"Belopp i kr", "Bruttoresultat"});
    SavePagePicture(m_lastPdf, number, "funkrr-annual-report");
    // Guards the index number - 1 used below.
    ASSERT_GT(number, 0);
    // The document is titled by the kind of statement.
    EXPECT_TRUE(Has(pages[static_cast<size_t>(number - 1)], "Resultaträkning, funktionsindelad"));
    // The statement alone, from its column heading to the balance sheet.
    std::string page = pages[static_cast<size_t>(number - 1)];
    // The fragment is certain to be there, because the page was found by it.
    page = page.substr(page.find("Belopp i kr"));
    // Cuts off a balance sheet that begins on the same page, so that its rows cannot be taken for
    // rows of the income statement. If none begins there, the search finds nothing and the whole
    // text is kept.
    page = page.substr(0, page.find("Balansräkning"));
    // Net sales positive; every row in whole kronor; the year's result the sum of the rows.
    long long sum = 0;
    // The labels are read from the statement's own table and not repeated here, so the test
    // follows a changed wording.
    const auto& entries = GetRRFunkTableEntries();
    for (size_t position = 0; position < entries.size(); ++position) {
        // The sums and the heading of the financial items.
        if (position == 2 || position == 9 || position == 10 || position == 16 || position == 21)
            continue;
        const char* row = entries[position].swedish.GetString();
        const std::vector<std::string> amounts = AmountsOf(LineOf(page, row));
        // A row without amounts on the page adds nothing to the sum.
        if (amounts.empty())
            continue;
        EXPECT_EQ(amounts[0].find(','), std::string::npos) << row << "\n" << page;
        // The blanks between thousands are taken out before the conversion, which would stop at
        // the first of them: "1 234 567" becomes 1234567, not 1. A minus sign stays and is
        // understood.
        std::string digits;
        for (char ch : amounts[0])
            if (ch != ' ')
                digits += ch;
        sum += std::stoll(digits);
    }
    const std::vector<std::string> sales = AmountsOf(LineOf(page, "Nettoomsättning"));
    ASSERT_FALSE(sales.empty()) << page;
    EXPECT_NE(sales[0][0], '-') << page;
    const std::vector<std::string> result = AmountsOf(LineOf(page, "Årets resultat"));
    ASSERT_FALSE(result.empty()) << page;
    std::string digits;
    for (char ch : result[0])
        if (ch != ' ')
            digits += ch;
    // The result must equal the sum of the printed whole kronor exactly. Rows rounded one by one
    // can miss it by a krona: 10,4 + 10,4 prints as 10 and 10, while the sum 20,8 prints as 21.
    EXPECT_EQ(std::stoll(digits), sum) << page;
    EXPECT_FALSE(IsResultSignReversed());
}

TEST_F(StatementPrintouts, TheAbridgedStatementsOfTheAnnualReportAreTitledSo)
{
    // Both settings belong to the open closing and are made before printing, one for each
    // statement.
    GetBokfData().m_IncomeStatementForm.SetValue(2);
    GetBokfData().SetBalanceSheetKind(BALANCESHEET_ABRIDGED);
    const std::vector<std::string> pages = PrintToPdf("arsredovisning-forkortad.pdf", {"Årsredovisning"});
    // The title is looked for together with the column heading. The title alone could also be
    // found on the contents page, which lists the documents.
    EXPECT_GT(PageNumberWith(pages, {"Förkortad resultaträkning", "Belopp i kr"}), 0);
    EXPECT_GT(PageNumberWith(pages, {"Förkortad balansräkning", "Belopp i kr"}), 0);
}

TEST_F(StatementPrintouts, TheEnglishReportsPrintFromThePrintCentralWhileTheSwitchIsOn)
{
    // Set before the central is opened, since the script checks the English part by its name in
    // the list.
    GetPrintCentralState().englishSwitch = 1;
    const std::vector<std::string> pages = PrintToPdf("english.pdf", {"Balans-/Resultatrapporter engelsk"},
                                                      [](CPrintListData& list) {
                                                          list.m_rapportEng.BalansR.SetValue(1);
                                                          list.m_rapportEng.ResultatR.SetValue(1);
                                                          list.m_rapportEng.MedKonton.SetValue(1);
                                                      });
    // The titles must stand on some page; their order and the amounts are not tested here.
    EXPECT_FALSE(PageWith(pages, {"Balance Sheet"}).empty());
    EXPECT_FALSE(PageWith(pages, {"Income Statement"}).empty());
    GetPrintCentralState().englishSwitch = 0;
}

TEST_F(StatementPrintouts, TheReportCommandsPreviewTheReportsWhileAClosingIsOpen)
{
    EXPECT_TRUE(Enabled(32860));
    EXPECT_TRUE(Enabled(32861));
    // Without an open closing both are off, and the command does nothing.
    GetBokfData().m_IsOpen = 0;
    EXPECT_FALSE(Enabled(32860));
    EXPECT_FALSE(Enabled(32861));
    // The command is sent although it is disabled. A disabled menu item alone would not stop it,
    // so the handler itself has to refuse.
    m_frame->SendMessage(WM_COMMAND, 32860, 0);
    EXPECT_TRUE(m_outputs.files.empty());
    // Opened again before the previews below, which need the closing.
    GetBokfData().m_IsOpen = 1;
    struct Case
    {
        UINT command;
        const char* title;
        // The title of the report that was not asked for, which must not be in the same preview.
        const char* other;
    };
    for (const Case c : {Case{32860, "Balansrapport", "Resultatrapport"}, Case{32861, "Resultatrapport", "Balansrapport"}}) {
        SCOPED_TRACE(c.command);
        // Emptied so that exactly one file can be expected from the command.
        m_outputs.files.clear();
        // SendMessage returns after the command has been handled, so the preview is written by the
        // time the files are counted.
        m_frame->SendMessage(WM_COMMAND, c.command, 0);
        ASSERT_EQ(m_outputs.files.size(), 1u);
        const std::vector<std::string> pages = PdfPages(m_outputs.files.front());
        ASSERT_FALSE(pages.empty());
        EXPECT_TRUE(Has(pages.front(), c.title)) << pages.front();
        EXPECT_TRUE(PageWith(pages, {c.other}).empty());
    }
    // The private list asked for the report with accounts.
    const CRapportPrintInfoData& preview = GetReportPreviewPrintList().m_rapport;
    // The list still holds the settings of the last command sent, the income report; that is why
    // ResultatR is on and BalansR off here.
    EXPECT_EQ(preview.MedKonton.GetValue(), 1);
    EXPECT_EQ(preview.ResultatR.GetValue(), 1);
    EXPECT_EQ(preview.BalansR.GetValue(), 0);
    // The balance report lists the accounts under their headings.
    m_frame->SendMessage(WM_COMMAND, 32860, 0);
    ASSERT_FALSE(m_outputs.files.empty());
    // The last file is the balance report just asked for; the income report from the loop's last
    // round stands before it. The heading and the account must be on the same page.
    EXPECT_FALSE(PageWith(PdfPages(m_outputs.files.back()), {"Kassa och bank", "1930"}).empty());
}

TEST_F(StatementPrintouts, TheTemplatePrintoutRebuildsTheHiddenListAndRestoresTheShowAllRowsSetting)
{
    // Both values are tried, since a setting that is simply switched to one fixed value after
    // printing would pass with one of them.
    for (const bool former : {false, true}) {
        SCOPED_TRACE(former);
        GetStatementContext().m_ShowAllRows = former;
        RunCentral([&](CPrintCentralDlg& central, CDialogDriver& driver) {
            Check(central, "Balans-/Resultatrapporter");
            CRapportPrintInfoData& d = central.List().m_rapport;
            d.BalansRMall.SetValue(1);
            d.MallEndastAnv.SetValue(1);
            // The row's index in the list of parts is also the index of its page, so the page that
            // owns these options can be told of the change.
            central.GetTab(central.FindRow("Balans-/Resultatrapporter"))->OnControlChanged(1741);
            central.CollectSettings();
            ASSERT_TRUE(driver.Item(9840)->IsWindowEnabled());
            // Marks a row as a trace. The click must rebuild the list, and the rebuild clears the
            // mark again, which the last check in this script reads.
            GetBalanceSheetTemplate().RowAt(1)->m_mark = 1;
            driver.Click(9840);
            ASSERT_NE(central.m_balanceTemplateList.m_hWnd, nullptr);
            // The list is made as a real window that is filled but not shown. The printout needs
            // its rows, and the user must not see it.
            EXPECT_FALSE(central.m_balanceTemplateList.IsWindowVisible());
            EXPECT_GT(central.m_balanceTemplateList.GetCount(), 0);
            EXPECT_EQ(GetBalanceSheetTemplate().RowAt(1)->m_mark, 0);
        });
        EXPECT_EQ(GetStatementContext().m_ShowAllRows, former);
    }
    GetStatementContext().m_ShowAllRows = false;
}

TEST_F(StatementPrintouts, TheTemplatePrintoutsListOnlyUsedRowsWhenAsked)
{
    // The rows of headings without accounts with balances ("Balanserade utgifter ...",
    // "Extraordinära intäkter") are unused; the printout follows "endast använda", not the
    // setting the program had before.
    struct Case
    {
        int usedOnly;
        bool former;
    } cases[] = {{1, true}, {1, false}, {0, false}};
    // The first two cases differ only in the former setting and must print alike. The third prints
    // the unused rows although the former setting was off, so the choice in the dialog decides in
    // both directions.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.usedOnly << " " << c.former);
        GetStatementContext().m_ShowAllRows = c.former;
        // The names are made of the two values, mallar11.pdf, mallar10.pdf and mallar00.pdf, so no
        // round can read the file of another.
        const std::vector<std::string> pages = PrintToPdf(
            "mallar" + std::to_string(c.usedOnly) + std::to_string(c.former) + ".pdf", {"Balans-/Resultatrapporter"},
            [&](CPrintListData& list) {
                CRapportPrintInfoData& d = list.m_rapport;
                // The ordinary reports are off, as they contain the same headings and would blur
                // the search for the templates' rows.
                d.BalansR.SetValue(0);
                d.ResultatR.SetValue(0);
                d.BalansRMall.SetValue(1);
                d.ResultatRMall.SetValue(1);
                d.MallEndastAnv.SetValue(c.usedOnly);
            });
        // Printing changes this setting on its way; afterwards the value from before must be back.
        EXPECT_EQ(GetStatementContext().m_ShowAllRows, c.former);
        struct Printout
        {
            const char* title;
            const char* used;
            // Digits that the row's account intervals contain, looked for on the line of the used
            // row.
            const char* usedIntervals;
            const char* unused;
        } printouts[] = {
            {"Balansräkningsmall", "Kassa och bank", "19", "Balanserade utgifter"},
            {"Resultaträkningsmall", "Nettoomsättning", "30", "Extraordinära intäkter"},
        };
        for (const Printout& p : printouts) {
            // The pages with the printout's title are joined, since a template can run over
            // several pages. An unused row has to be absent from the whole printout, not just from
            // its first page.
            std::string text;
            for (const std::string& page : pages)
                if (Has(page, p.title))
                    text += page;
            ASSERT_FALSE(text.empty()) << p.title;
            const std::string head = LineOf(text, "Rad");
            EXPECT_TRUE(Has(head, "Baskontointervall")) << text;
            const std::string used = LineOf(text, p.used);
            EXPECT_TRUE(Has(used, p.usedIntervals)) << used;
            // The unused row is expected exactly when the dialog does not ask for used rows only.
            EXPECT_EQ(Has(text, p.unused), c.usedOnly == 0) << p.title;
            // An account row would begin with its number. The pattern looks at the start of a
            // line, so 1930 inside an interval further along does not count.
            EXPECT_FALSE(std::regex_search(text, std::regex("\\n *1930 "))) << "no account rows";
        }
    }
}

// Works on the list's data alone, so it needs neither the fixture nor a display.
TEST(StatementReportPreselection, TheTemplatesPageSelectsItsStatementsReport)
{
    struct Case
    {
        int dialogId;
        bool balanceShown;
        int selected;
        int balance;
        int income;
    };
    // On dialog 141 the statement being shown decides which report is switched on. Dialog 140 in
    // the same view chooses nothing, even with the balance sheet shown.
    const Case cases[] = {{141, true, 1, 1, 0}, {141, false, 1, 0, 1}, {140, true, 0, 0, 0}};
    for (const Case& c : cases) {
        CPrintListData list;
        // Each case begins with a reset list, so a report switched on by the case before cannot
        // show up in this one.
        list.Reset();
        CPrintPreselection where;
        where.viewIndex = 6;
        where.dialogId = c.dialogId;
        where.balanceSheetShown = c.balanceShown;
        PreselectPrintList(list, where);
        EXPECT_EQ(list.m_rapport.Vald, c.selected) << c.dialogId << c.balanceShown;
        EXPECT_EQ(OptionValue(list.m_rapport.BalansR), c.balance) << c.dialogId << c.balanceShown;
        EXPECT_EQ(OptionValue(list.m_rapport.ResultatR), c.income) << c.dialogId << c.balanceShown;
    }
}

TEST_F(StatementPrintouts, ReportsOfThePrintCentralFollowEachOtherWithoutAnEmptyPageEachNumberedFromOne)
{
    struct Case
    {
        bool analysis, balance;
        // The titles as they stand in the page headers. The income report is last in both cases.
        std::vector<const char*> titles; // the printouts, in order
    };
    const Case cases[] = {
        {false, true, {"Balansrapport", "Resultatrapport"}},
        {true, false, {"Resultatanalys", "Resultatrapport"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.titles.front());
        const std::vector<std::string> pages =
            PrintToPdf(std::string("rapporter-") + (c.analysis ? "ra" : "br") + ".pdf", {"Balans-/Resultatrapporter"},
                       [&](CPrintListData& list) {
                           list.m_rapport.ResultatAnalys.SetValue(c.analysis ? 1 : 0);
                           list.m_rapport.BalansR.SetValue(c.balance ? 1 : 0);
                           list.m_rapport.ResultatR.SetValue(1);
                       });
        // There must be at least one page for each printout; the loop below checks that no
        // printout is left out.
        ASSERT_GE(pages.size(), c.titles.size());
        // Every page carries the header of its printout: the printouts in their order, each
        // numbered from 1 by its own pages.
        size_t printout = 0;
        // The page number due next within the current printout. For headers B 1, B 2, R 1 it is
        // compared as 1, 2 and, after the change of title, 1 again.
        int expected = 1;
        for (size_t p = 0; p < pages.size(); ++p) {
            std::smatch m;
            // Takes the title and the page number from the header: "Testab   Balansrapport   Sida:
            // 2" gives "Balansrapport" and "2". A blank page has no such line and stops the test
            // here, with its number in the message.
            ASSERT_TRUE(std::regex_search(pages[p], m, std::regex("Testab +(\\S[^\n]*\\S) +Sida: (\\d+)")))
                << "page " << p + 1 << ":\n" << pages[p];
            // A new title means that the next printout begins. It must be the next one in the
            // list, so a printout that returns later or comes too early fails.
            if (m.str(1) != c.titles[printout]) {
                ++printout;
                // Checked before the list is read at this index, in case more printouts turn up
                // than expected.
                ASSERT_LT(printout, c.titles.size()) << m.str(1);
                EXPECT_EQ(m.str(1), c.titles[printout]) << "page " << p + 1;
                expected = 1;
            }
            EXPECT_EQ(std::stoi(m.str(2)), expected) << "page " << p + 1;
            ++expected;
        }
        // The last index reached plus one must be the number of titles; a missing last printout
        // would otherwise go unnoticed.
        EXPECT_EQ(printout + 1, c.titles.size());
    }
}

TEST_F(StatementPrintouts, TheAnnualReportsCoverContentsAndDocumentsBeginTheirOwnPagesAndTheContentsNameThem)
{
    const std::vector<std::string> pages = PrintToPdf("arsredovisning-sidor.pdf", {"Årsredovisning"});
    // The pages at index 0 to 2 are read directly below: the cover, the contents and the first
    // document.
    ASSERT_GE(pages.size(), 4u);
    for (size_t p = 0; p < pages.size(); ++p)
        SavePagePicture(m_lastPdf, static_cast<int>(p) + 1, ("annual-report-page-" + std::to_string(p + 1)).c_str());
    // Counts the occurrences of a piece of text. The cover's texts must be there once, so a second
    // cover on the same page is noticed, which Has would not tell.
    auto count = [](const std::string& text, const char* piece) {
        int n = 0;
        for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
            ++n;
        return n;
    };
    // The cover alone, once.
    EXPECT_EQ(count(pages[0], "Årsredovisning för"), 1) << pages[0];
    EXPECT_EQ(count(pages[0], "Räkenskapsåret"), 1) << pages[0];
    EXPECT_FALSE(Has(pages[0], "Innehållsförteckning")) << pages[0];
    // The contents alone, without the editor's note about it.
    EXPECT_TRUE(Has(pages[1], "Innehållsförteckning:")) << pages[1];
    // Text of the document that follows must not have started on the contents page.
    EXPECT_FALSE(Has(pages[1], "Styrelsen och verkställande direktören")) << pages[1];
    for (const std::string& page : pages)
        EXPECT_FALSE(Has(page, "skrivs ut automatiskt")) << page;
    // Each document the contents list begins on the page its entry names: the page whose
    // header carries that number (the pages after the cover are counted from 1) holds its title.
    const std::regex entry("\\n +(\\S[^\\n]*\\S) +(\\d+)(?:-(\\d+))?(?=\\n)");
    // Counts the entries found, so that an expression matching nothing does not pass as a contents
    // list without errors.
    int entries = 0;
    // A line such as "  Balansräkning   5-6" gives the title, the first page 5 and the last page
    // 6; the last page is optional. The closing line break is only looked at and not consumed,
    // because the next entry needs it as its beginning.
    for (auto it = std::sregex_iterator(pages[1].begin(), pages[1].end(), entry); it != std::sregex_iterator(); ++it) {
        const std::string title = (*it)[1];
        const int first = std::stoi((*it)[2]);
        // The header has the same shape as an entry, a text followed by a number, and must not be
        // followed as one.
        if (title == "Testab")
            continue; // the page header
        SCOPED_TRACE(title);
        ++entries;
        ASSERT_GE(first, 1);
        // The number is used as an index without subtracting one: the cover at index 0 is not
        // counted, so the page numbered 2 stands at index 2.
        ASSERT_LT(static_cast<size_t>(first), pages.size());
        const std::string& page = pages[static_cast<size_t>(first)];
        EXPECT_TRUE(std::regex_search(page, std::regex("Testab +" + std::to_string(first) + "\\n"))) << page;
        // The title must stand alone on its line, so a mention of it inside a sentence does not
        // count as the document's beginning. It goes into the pattern as it stands.
        EXPECT_TRUE(std::regex_search(page, std::regex("\\n +" + title + " *\\n"))) << page;
        if ((*it)[3].matched) {
            EXPECT_GE(std::stoi((*it)[3]), first);
        }
    }
    EXPECT_GE(entries, 4) << pages[1];
    // The förvaltningsberättelse begins the first page after the contents, page 2 of the count.
    EXPECT_TRUE(std::regex_search(pages[2], std::regex("^[^\\n]*Testab +2\\n[^\\n]*\\n\\s*Förvaltningsberättelse"))) << pages[2];

    // The balance sheet is headed by the balance dates, the income statement by the periods.
    const std::string balancePage = PageWith(pages, {"SUMMA TILLGÅNGAR"});
    // The line break after the word finds the title line and not a place where the word is
    // followed by more text.
    const size_t title = balancePage.find("Balansräkning\n");
    ASSERT_NE(title, std::string::npos) << balancePage;
    // What stands above the title is dropped. The page may begin with the end of another document,
    // and its period dates would disturb the check that no date of a year's first day heads the
    // balance sheet.
    const std::string balance = balancePage.substr(title);
    EXPECT_TRUE(std::regex_search(balance, std::regex("2012-12-31 +2011-12-31"))) << balance;
    EXPECT_FALSE(Has(balance, "-01-01")) << balance;
    const std::string income = PageWith(pages, {"Nettoomsättning", "Rörelseresultat"});
    EXPECT_TRUE(std::regex_search(income, std::regex("2012-01-01- +2011-01-01-"))) << income;
    // A long caption wraps, none is cut.
    for (const std::string& page : pages)
        EXPECT_FALSE(Has(page, "...")) << page;

    // The file is offered under the report's own name in the user's documents.
    EXPECT_EQ(std::string(m_lastRequest.fileName), "Årsredovisning Testab 2012.pdf");
    // The folder offered must begin with the user's documents folder; a folder below it is
    // accepted as well.
    const std::string documents(GetXdgUserDir("DOCUMENTS"));
    EXPECT_EQ(std::string(m_lastRequest.initialFolder).compare(0, documents.size(), documents), 0)
        << m_lastRequest.initialFolder.GetString();
}

TEST_F(StatementPrintouts, ABalanceSheetWhoseResultIsNotBookedIsSaidBeforeItPrintsWhenTheCheckIsOn)
{
    const CString finding = "Balansräkningens tillgångs- och skuldsida balanserar inte. Boka upp resultatet.";
    // The simulation company's year has its result booked on 8999; taken off again, the
    // accounts' classes 3 to 8 no longer add up to zero.
    CKontoHanterare& accounts = GetKontoHanterare();
    CNum2 total;
    // Accounts of classes 3 to 8 add up to zero once the result is booked: with income -500, costs
    // 400 and 100 on 8999 the sum is 0. The assertion below makes sure that the simulation closing
    // starts in this state.
    for (int i = 0; i < accounts.GetAccountCount(); ++i)
        if (const CKonto* k = accounts.GetAccountAt(i); k && k->m_Number >= 3000 && k->m_Number <= 8999)
            total = total + accounts.GetClosingBalance(k->m_Number, false);
    ASSERT_EQ(total, CNum2()) << "the simulation company's result is not booked";
    CKonto* resultAccount = accounts.GetOrCreateAccount(8999);
    const CNum2 booked = resultAccount->m_BookBalance;
    // The whole closing balance is taken off the book balance, instead of setting the latter to
    // zero. With 80 in the book balance and a closing balance of 100 it becomes -20, and the
    // account then closes at 0.
    const CNum2 unbooked = booked - accounts.GetClosingBalance(8999, false);
    // If both were equal, the rounds with the result not booked would test nothing.
    ASSERT_NE(unbooked, booked) << "nothing booked on 8999";
    struct Case
    {
        const char* name;
        int check;                // CheckBeforePrint
        bool booked;              // the result booked on 8999 before printing
        std::vector<const char*> parts;
        bool balanceReport;       // "Balansrapport" on in the reports part
        // 0 means that no warning is expected and no answer is prepared.
        int answer;               // the button pressed when warned
        bool warned, printed;
        // An interim report's result is not booked: the balance sheet balances with it unbooked.
        int periodType = PERIODTYPE_ANNUAL;
    };
    // Answer 2 stops the print and 1 goes on. The income report alone is not held up, since it
    // contains no balance sheet, and neither is an interim report.
    const Case cases[] = {
        {"an interim report", 1, false, {"Årsredovisning"}, false, 0, false, true, PERIODTYPE_INTERIM},
        {"the report, stopped", 1, false, {"Årsredovisning"}, false, 2, true, false},
        {"the report, printed anyway", 1, false, {"Årsredovisning"}, false, 1, true, true},
        {"the balance report", 1, false, {"Balans-/Resultatrapporter"}, true, 2, true, false},
        {"the income report alone", 1, false, {"Balans-/Resultatrapporter"}, false, 0, false, true},
        {"the check off", 0, false, {"Årsredovisning"}, false, 0, false, true},
        {"the result booked", 1, true, {"Årsredovisning"}, false, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GetArdenoApp()->m_print.checkBeforePrint = c.check;
        GetBokfData().SetPeriodType(c.periodType);
        resultAccount->m_BookBalance = c.booked ? booked : unbooked;
        // The book balance was changed behind the handler's back, so the totals have to be worked
        // out anew before the check reads them.
        accounts.InvalidateTotals();
        // The position of the case in the table names the file. A PDF of an earlier round could
        // otherwise be taken for one that this round printed.
        const std::string path = Path(std::string("kontroll-") + std::to_string(&c - cases) + ".pdf");
        SetPdfSaveDialog([path](const CPdfSaveDialogRequest&, CString& chosen) {
            chosen = path.c_str();
            return true;
        });
        if (c.answer)
            m_boxes.QueueButton(c.answer);
        // The list of boxes grows through all rounds; from this count on, the boxes belong to this
        // round.
        const size_t shownBefore = m_boxes.Shown().size();
        RunCentral([&](CPrintCentralDlg& central, CDialogDriver& driver) {
            for (const char* part : c.parts)
                Check(central, part);
            CPrintListData& list = central.List();
            // The report settings are made in every round, but they take effect only where the
            // reports part has been checked.
            list.m_rapport.BalansR.SetValue(c.balanceReport ? 1 : 0);
            list.m_rapport.ResultatR.SetValue(1);
            for (int i = 0; i < central.GetPageCount(); ++i)
                central.GetTab(i)->OnControlChanged(1740);
            central.CollectSettings();
            driver.Click(9602);
        });
        int warnings = 0;
        // Other boxes may be shown as well. Those that begin with the finding are counted, and
        // their full text is then compared.
        for (size_t i = shownBefore; i < m_boxes.Shown().size(); ++i)
            if (m_boxes.Shown()[i].text.Find(finding) == 0) {
                ++warnings;
                EXPECT_EQ(m_boxes.Shown()[i].text, finding + "\n\nFortsätt med utskriften ändå?");
            }
        EXPECT_EQ(warnings, c.warned ? 1 : 0);
        struct stat info {};
        // The file's existence is the proof: a stopped print must leave none behind.
        EXPECT_EQ(stat(path.c_str(), &info) == 0, c.printed);
    }
    resultAccount->m_BookBalance = booked;
    GetBokfData().SetPeriodType(PERIODTYPE_ANNUAL);
    accounts.InvalidateTotals();
}

// Either year's balance sheet that does not balance is said before it prints: an account the
// template leaves out, with a balance only in the previous year, parts that year's sides and
// leaves this year's as they are.
TEST_F(StatementPrintouts, ABalanceSheetWhosePreviousYearDoesNotBalanceIsSaidBeforeItPrints)
{
    GetArdenoApp()->m_print.checkBeforePrint = 1;
    CBrRrTreeNodePtrList& bs = GetBalanceSheetTemplate();
    CBrRrMallNodeInfo* cash = nullptr;
    // The loop ends with the first heading whose interval is exactly 1900..1999; the assertion
    // after it stops the test if the template has no such row.
    for (int i = 0; i < bs.GetCount() && !cash; ++i)
        if (CBrRrMallNodeInfo* row = bs.RowAt(i); row->IsHeading() && row->m_Intervals == "1900..1999")
            cash = row;
    ASSERT_NE(cash, nullptr) << "no row for 1900-1999";
    const CString intervals = cash->m_Intervals;
    // Narrowed by one, so that account 1999 falls outside this row.
    cash->m_Intervals = "1900..1998";
    CKontoHanterare& accounts = GetKontoHanterare();
    CKonto* outside = accounts.GetOrCreateAccount(1999);
    outside->m_Name = "Utanför mallen";
    outside->m_BaseAccount = 1999;
    outside->m_PrevYearBalance = CNum2(1000.0);
    CKonto* supplier = accounts.GetOrCreateAccount(2440);
    const CNum2 supplierBefore = supplier->m_PrevYearBalance;
    // The counterpart of the 1000 on account 1999: over all accounts the previous year still adds
    // up to zero. The template sees just the -1000 on 2440, so that year's two sides part by 1000,
    // while no balance of this year is touched.
    supplier->m_PrevYearBalance = supplierBefore - CNum2(1000.0);
    accounts.SortAccounts();
    accounts.InvalidateTotals();
    // Links the accounts again after the interval and the accounts have changed; the rows would
    // otherwise still follow the old interval. The same is needed after the restoring at the end.
    LinkAccountsToTemplateRows(bs);

    // Both answers are tried with a file name each, the stopping one first.
    for (const int answer : {2, 1}) {
        SCOPED_TRACE(answer == 1 ? "printed anyway" : "stopped");
        const std::string path = Path(std::string("foregaende-") + std::to_string(answer) + ".pdf");
        SetPdfSaveDialog([path](const CPdfSaveDialogRequest&, CString& chosen) {
            chosen = path.c_str();
            return true;
        });
        m_boxes.QueueButton(answer);
        const size_t shownBefore = m_boxes.Shown().size();
        RunCentral([&](CPrintCentralDlg& central, CDialogDriver& driver) {
            Check(central, "Årsredovisning");
            central.CollectSettings();
            driver.Click(9602);
        });
        // Exactly one box may come: this year's sheet still balances and must not raise a warning
        // of its own.
        ASSERT_EQ(m_boxes.Shown().size(), shownBefore + 1);
        EXPECT_EQ(m_boxes.Shown()[shownBefore].text,
                  CString("Balansräkningen föregående år balanserar inte\n\nFortsätt med utskriften ändå?"));
        struct stat info {};
        EXPECT_EQ(stat(path.c_str(), &info) == 0, answer == 1);
    }
    cash->m_Intervals = intervals;
    supplier->m_PrevYearBalance = supplierBefore;
    // Account 1999 stays in the chart but without a balance, so it no longer affects a sum.
    outside->m_PrevYearBalance = CNum2();
    accounts.InvalidateTotals();
    LinkAccountsToTemplateRows(bs);
}

} // namespace
