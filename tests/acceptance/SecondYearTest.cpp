// The second year of a bureau's client, through the built program with the mouse and the
// keyboard only: the 2013 closing made from the company's SIE file, its annual report made; then
// "Nytt bokslut baserat på tidigare bokslut" makes 2014's from it with 2014's SIE file. The 2014
// main schedules are headed by 2014's balance dates and show 2014's balances beside 2013's as
// soon as they are opened, the report page lies inside the window, the printed report carries
// both years' figures and the changes in equity from 2013's closing equity, and nothing of the
// 2013 closing on disk changes. The figures are the fixture script's, not the program's.

#include "YearRoad.h"

using namespace acceptance;
namespace fs = std::filesystem;

namespace {

const std::string kYears = std::string(ARDENO_FIXTURES) + "/acceptance/years";
const std::string kFirstYear = std::string(ARDENO_FIXTURES) + "/acceptance/companies/lindholm.se";
constexpr int kScheduleTree = 1669;
constexpr int kReportTextBox = 9828;
// The navigator pane's tree of pages.
constexpr int kNavigatorTree = 1415;
// The main schedule's first page: its two balance dates and the balances of its lines.
constexpr int kClosingDate = 20;
constexpr int kMainDate = 7000;
constexpr int kMainPrevDate = 8000;
constexpr int kMainAccount = 1000;
constexpr int kMainBalance = 4000;
constexpr int kMainPrevBalance = 5000;
constexpr int kMainLines = 100;

// The expected balances after "[Saldon]": account, this year's, last year's.
std::map<int, std::pair<Amount, Amount>> ExpectedBalances(const std::string& text)
{
    // Keyed by account number, so a later row of the same account replaces the earlier one.
    std::map<int, std::pair<Amount, Amount>> out;
    std::stringstream lines(text);
    // Rows before the first section heading are passed over, since no section has been entered
    // yet.
    bool in = false;
    for (std::string line; std::getline(lines, line);)
    {
        // The empty test must come first: it keeps line[0] from being read on an empty line.
        if (line.empty() || line[0] == '#')
            continue;
        // A heading switches the section on or off. The match is exact, so "[Saldon]" with a
        // trailing space or carriage return would leave its rows unread; the heading of the next
        // section ends the reading again.
        if (line[0] == '[')
        {
            in = line == "[Saldon]";
            continue;
        }
        std::stringstream cells(line);
        std::string number, now, previous;
        std::getline(cells, number, '\t');
        std::getline(cells, now, '\t');
        std::getline(cells, previous, '\t');
        Amount a = 0, b = 0;
        // A row counts when it stands in the section and both of its amounts parse. One with a
        // missing or unreadable amount is left out rather than entered as zero, so its account is
        // then simply not compared.
        if (in && ParseAmount(now, a) && ParseAmount(previous, b))
            out[std::atoi(number.c_str())] = {a, b};
    }
    return out;
}

// "1 234,50" or "-84 000,00" as a schedule shows an amount, in öre; false for no amount.
bool ShownAmount(const std::string& text, Amount& amount)
{
    // Digits and the minus are kept, the decimal comma becomes a point and everything else is
    // dropped, including the spaces between thousands, whether plain or of several bytes. "1
    // 234,50" becomes "1234.50" and is returned as 123450 öre; "-84 000,00" becomes "-84000.00".
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i)
    {
        // std::isdigit is undefined for negative values, and a byte of a non-ASCII letter or space
        // can be negative in a plain char.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isdigit(c) || c == '-')
            plain += static_cast<char>(c);
        else if (c == ',')
            plain += '.';
    }
    // A text without a digit, minus or comma ends here as false, and the amount is left as it was.
    return !plain.empty() && ParseAmount(plain, amount);
}

class SecondYear : public YearRoad
{
protected:
    void SetUp() override
    {
        // A fatal failure here leaves SetUp at once, and GoogleTest then does not run the test
        // body. The copies come afterwards because they go below m_home.
        ASSERT_NO_FATAL_FAILURE(StartDesktop("ardeno-second-year", "second-year"));
        fs::copy_file(kFirstYear, m_home + "/SIE-filer/lindholm.se");
        // Both years' files lie in the folder from the start, so the guide's file list can show
        // both while either year is made. Neither name contains the other, so a row searched for
        // by "lindholm.se" cannot turn out to be "lindholm-2014.se".
        fs::copy_file(kYears + "/lindholm-2014.se", m_home + "/SIE-filer/lindholm-2014.se");
    }

    // The guide's pages, each passed with its default button, the messages answered with theirs,
    // until the closing of the title opens; every message and every page is kept.
    void ThroughTheGuide(const std::string& title, std::vector<std::string>& boxes)
    {
        // One deadline covers the whole walk, reading the SIE file included. Each pass of the loop
        // looks at the screen anew and handles one thing: a message, the finished closing, a new
        // page or a page that has not moved.
        const auto until = std::chrono::steady_clock::now() + 300s;
        std::string lastPage;
        while (std::chrono::steady_clock::now() < until)
        {
            // Messages are looked for before pages, so a box lying over a page is answered before
            // anything on the page is clicked.
            if (BoxPending())
            {
                std::string box;
                YEAR_STEP(NextBox(box), "the message did not show");
                KeepShot("-message");
                std::printf("[ note ] the guide says: %s\n", box.c_str());
                boxes.push_back(box);
                m_desktop.Key("Return");
                continue;
            }
            std::string page;
            // The title of the window that has the input tells where the guide stands. While no
            // window has it the title stays empty, matches nothing below, and the loop just waits
            // half a second.
            for (const Window& w : m_program->Windows())
                if (w.input)
                    page = w.title;
            if (page == title)
                return;
            // rfind with position 0 is a test for the beginning of the title. Comparing with
            // lastPage keeps one page from being clicked on pass after pass while the program is
            // still working on the first click.
            if (page.rfind("Nytt Bokslut", 0) == 0 && page != lastPage)
            {
                std::printf("[ note ] the guide's page: %s\n", page.c_str());
                m_guidePages.push_back(page);
                lastPage = page;
                std::this_thread::sleep_for(1s);
                KeepShot("-" + page);
                YEAR_STEP(Click(1000), "no Nästa on " << page);
                continue;
            }
            if (page.rfind("Nytt Bokslut", 0) == 0)
            {
                // The same page again: the click did not take yet; once more after a while.
                std::this_thread::sleep_for(2s);
                // Forgetting the page makes the next pass take it for a new one and click Nästa
                // again. A page that stays is thus clicked, left for two seconds, then clicked
                // once more, and so on until it changes or the deadline passes.
                lastPage.clear();
                continue;
            }
            std::this_thread::sleep_for(500ms);
        }
        YEAR_STEP(false, "the closing " << title << " did not open");
    }

    // The folder of the closing of the name below the home: the one that holds a closing's file.
    fs::path ClosingFolder(const std::string& name)
    {
        // The name alone is not enough, as another folder below the home may bear it too; the data
        // file decides. Both spellings of its folder are tried because file names may be case
        // sensitive. The first match is returned, and an empty path when there is none, which the
        // caller has to test for.
        for (const auto& entry : fs::recursive_directory_iterator(m_home))
            if (entry.is_directory() && entry.path().filename() == name &&
                (fs::exists(entry.path() / "BIN" / "BlkData.bin") || fs::exists(entry.path() / "bin" / "BlkData.bin")))
                return entry.path();
        return fs::path();
    }

    std::vector<std::string> m_guidePages;
};

} // namespace

TEST_F(SecondYear, NextYearsClosingFromLastYearsCarriesItsDatesBalancesAndFigures)
{
    const CompanyFile first = ReadCompanyFile(ReadFile(kFirstYear));
    const CompanyFile second = ReadCompanyFile(ReadFile(kYears + "/lindholm-2014.se"));
    const std::string expectedText = ReadFile(kYears + "/lindholm-2014-expected.txt");
    const ExpectedFigures expected = ReadExpectedFigures(expectedText);
    const auto balances = ExpectedBalances(expectedText);
    // Empty expectations would let the comparing loops below run zero times and pass without
    // having checked a thing.
    ASSERT_FALSE(expected.rows.empty() || balances.empty() || expected.equity.empty());
    const std::string orgNo = OrgNoAsShown(first.orgNo);
    // ThroughTheGuide compares this title with the window's for equality, so a difference of one
    // character shows up as a closing that never opened, after the full 300 seconds.
    const std::string firstTitle = first.name + " 2013-01-01-2013-12-31 " + orgNo;
    const std::string secondTitle = second.name + " 2014-01-01-2014-12-31 " + orgNo;
    // Gathers the messages of both years' guides in the order they came, for CheckOutput at the
    // end.
    std::vector<std::string> expectedBoxes;

    StartAndNameTheCompany("second-year.log", "2013: the new company", first);
    // A fatal failure inside a helper ends the helper but not its caller, so the test has to stop
    // itself here.
    if (HasFatalFailure())
        return;

    Step("2013: step 1");
    YEAR_STEP(WaitTitle("Nytt Bokslut - steg 1: Grunduppgifter"), "step 1 did not come");
    Retype(1697, "2013");
    Retype(1959, "2013-01-01");
    Retype(1968, "2013-12-31");
    // Going back to the name field takes the input away from the last date typed; the previous
    // year's dates are waited for after that.
    YEAR_STEP(Click(1697), "no name field");
    YEAR_STEP(CProgram::WaitUntil([&] { return Text(1972) == "2012-01-01" && Text(1304) == "2012-12-31"; }, 20s),
              "the previous year shows \"" << Text(1972) << "\" - \"" << Text(1304) << "\"");
    YEAR_STEP(Click(1000), "no Nästa");

    Step("2013: step 2, from a SIE file");
    YEAR_STEP(WaitTitle("Nytt Bokslut - steg 2: Kontoplan enligt bokföringen"), "step 2 did not come");
    YEAR_STEP(Click(2608), "no SIE choice");
    YEAR_STEP(Click(1000), "no Nästa");

    Step("2013: step 3, the file");
    YEAR_STEP(WaitTitle("Nytt Bokslut - steg 3: Välj SIE-fil"), "step 3 did not come");
    YEAR_STEP(Click(1843), "no Bläddra");
    ChooseFolder(m_home + "/SIE-filer/");
    YEAR_STEP(CProgram::WaitUntil([&] { return Text(2097) == m_home + "/SIE-filer/"; }, 60s),
              "the folder shows \"" << Text(2097) << "\"");
    YEAR_STEP(ClickRowWith(9714, "lindholm.se"), "the list holds no row of lindholm.se");
    YEAR_STEP(CProgram::WaitUntil([&] { return m_program->ControlRect(1000).enabled; }, 30s), "Nästa stays disabled");
    // Taken before the click, so that a message the click brings up is not counted among those
    // already dealt with.
    m_boxesTaken = m_program->MessageBoxes().size();
    YEAR_STEP(Click(1000), "no Nästa");
    {
        // The guide reads the file and says so, naming its vouchers; it asks nothing else.
        std::vector<std::string> said;
        // The assignment inside the argument sets the fixture's m_title and hands the same title
        // to the guide walk in one go.
        ASSERT_NO_FATAL_FAILURE(ThroughTheGuide(m_title = firstTitle, said));
        // Comparing the whole list makes an extra question fail as surely as a missing or
        // differently worded message.
        EXPECT_EQ(said, std::vector<std::string>{"Saldon och " + std::to_string(first.vouchers) + " verifikationer är inlästa."});
        expectedBoxes.insert(expectedBoxes.end(), said.begin(), said.end());
    }
    KeepShot();

    Step("2013: the annual report is made");
    ASSERT_NO_FATAL_FAILURE(MakeReport());
    KeepShot();
    const Rect firstBox = m_program->ControlRect(kReportTextBox);
    const Rect firstMain = MainWindowRect();
    std::printf("[ note ] 2013's report page: text box at %d width %d, the window ends at %d\n", firstBox.x,
                firstBox.width, firstMain.x + firstMain.width);

    Step("Arkiv > Nytt bokslut...: 2014 based on 2013");
    Menu("a", {"n"});
    // The open closing was saved when its report was made: the guide comes with no question.
    YEAR_STEP(CProgram::WaitUntil([&] { return BoxPending() || TitleShown("Nytt Bokslut - Välj företag"); }, 90s),
              "the guide did not start");
    YEAR_STEP(!BoxPending(), "Nytt bokslut says \"" << m_program->MessageBoxes().back() << "\"");
    YEAR_STEP(WaitTitle("Nytt Bokslut - Välj företag"), "the guide's company page did not come");
    // What 2013's closing is on disk once the program has let it go.
    const fs::path firstFolder = ClosingFolder("2013");
    YEAR_STEP(!firstFolder.empty(), "no folder of 2013's closing below " << m_home);
    std::printf("[ note ] 2013's closing: %s\n", firstFolder.c_str());
    // The contents are kept by path, taken before the 2014 guide goes any further, and held
    // against the same folder at the end of the test.
    const std::map<std::string, std::string> firstFiles = FilesBelow(firstFolder);
    YEAR_STEP(Click(2892), "no Välj befintligt företag");
    YEAR_STEP(ClickRowWith(2891, first.name), "the company list holds no " << first.name);
    KeepShot();
    YEAR_STEP(Click(1000), "no Nästa");
    YEAR_STEP(WaitTitle("Nytt Bokslut - Välj källa för bokslut"), "the source page did not come");
    YEAR_STEP(Click(2711), "no Nytt bokslut baserat på tidigare bokslut");
    {
        // The earlier closings, one a line: 2013 the only one, on the list's first line.
        const Rect list = m_program->WaitForControl(1965);
        YEAR_STEP(!list.Empty(), "no list of earlier closings");
        // The click goes to a point 10 pixels below the list's top edge, which is its first line.
        // It picks the right closing because 2013 is the only one there.
        m_desktop.Click(list.x + 40, list.y + 10);
        std::this_thread::sleep_for(1s);
    }
    KeepShot();
    YEAR_STEP(Click(1000), "no Nästa");
    YEAR_STEP(WaitTitle("Nytt Bokslut - steg 1: Grunduppgifter"), "step 1 did not come");
    // The proposal has to be the year after the chosen closing, with that closing's own period as
    // the previous year. It is checked before anything is typed on the page, so the dates are the
    // program's own.
    YEAR_STEP(CProgram::WaitUntil([&] { return Text(1959) == "2014-01-01" && Text(1968) == "2014-12-31" &&
                                               Text(1972) == "2013-01-01" && Text(1304) == "2013-12-31"; }, 30s),
              "step 1 proposes " << Text(1959) << " - " << Text(1968) << ", previous " << Text(1972) << " - " << Text(1304));
    Retype(1697, "2014");
    YEAR_STEP(Click(1000), "no Nästa");
    YEAR_STEP(WaitTitle("Nytt Bokslut - steg 2: Kontoplan enligt bokföringen"), "step 2 did not come");
    YEAR_STEP(Click(2608), "no SIE choice");
    YEAR_STEP(Click(1000), "no Nästa");
    YEAR_STEP(WaitTitle("Nytt Bokslut - steg 3: Välj SIE-fil"), "step 3 did not come");
    // The page may already stand on the folder chosen for 2013; it is browsed for again only if it
    // does not.
    if (Text(2097) != m_home + "/SIE-filer/")
    {
        YEAR_STEP(Click(1843), "no Bläddra");
        ChooseFolder(m_home + "/SIE-filer/");
    }
    YEAR_STEP(ClickRowWith(9714, "lindholm-2014.se"), "the list holds no row of lindholm-2014.se");
    YEAR_STEP(CProgram::WaitUntil([&] { return m_program->ControlRect(1000).enabled; }, 30s), "Nästa stays disabled");
    m_boxesTaken = m_program->MessageBoxes().size();
    YEAR_STEP(Click(1000), "no Nästa");
    {
        std::vector<std::string> said;
        ASSERT_NO_FATAL_FAILURE(ThroughTheGuide(m_title = secondTitle, said));
        EXPECT_EQ(said, std::vector<std::string>{"Saldon och " + std::to_string(second.vouchers) + " verifikationer är inlästa."});
        expectedBoxes.insert(expectedBoxes.end(), said.begin(), said.end());
    }
    KeepShot();

    Step("2014: Bokslut > Bilagor, the main schedules as they open");
    Menu("b", {"b", "b"});
    YEAR_STEP(CProgram::WaitUntil([&] { return !Rows(kScheduleTree).empty(); }, 90s), "the schedule list did not show");
    KeepShot();
    // The lambda is called on the spot and its rows go into a file beside the screenshots, so that
    // a schedule that is not found can be looked up there.
    std::ofstream(m_shots + "/schedule-rows.txt") << [&] {
        std::string rows;
        m_program->Ask("rows " + std::to_string(kScheduleTree), rows);
        return rows;
    }();
    for (const std::string name : {"Inventarier", "Kundfordringar"})
    {
        Step("2014: the schedule " + name);
        ListRow row;
        // The comma expression copies the matching row out of the lambda and returns true. Rows
        // with an empty rectangle are passed over, as they offer no place to click.
        YEAR_STEP(CProgram::WaitUntil(
                      [&] {
                          for (const ListRow& r : Rows(kScheduleTree))
                              if (r.text.find(name) != std::string::npos && !r.rect.Empty())
                                  return row = r, true;
                          return false;
                      },
                      30s),
                  "the list holds no " << name);
        m_desktop.DoubleClick(row.rect.x + 60, row.rect.CenterY());
        auto field = [&](int id) {
            std::string text;
            m_program->Ask("fieldtext " + std::to_string(id), text);
            return text;
        };
        // A filled date field is the sign that the schedule is open; its balances are read after a
        // further second.
        YEAR_STEP(CProgram::WaitUntil([&] { return !field(kMainDate).empty(); }, 60s), "the schedule " << name << " did not open");
        std::this_thread::sleep_for(1s);
        KeepShot();
        EXPECT_EQ(field(kClosingDate), "2014-12-31") << name << "'s Bokslutsdatum";
        EXPECT_EQ(field(kMainDate), "2014-12-31") << name << "'s year column";
        EXPECT_EQ(field(kMainPrevDate), "2013-12-31") << name << "'s previous year column";
        // Each line of an account with an expected balance shows both years'.
        int seen = 0;
        for (int line = 0; line < kMainLines; ++line)
        {
            // A line without an account number gives 0 from atoi. Like an account the fixture does
            // not list, it is skipped as long as the expected balances hold no such key.
            const int account = std::atoi(field(kMainAccount + line).c_str());
            const auto wanted = balances.find(account);
            if (wanted == balances.end())
                continue;
            ++seen;
            Amount now = 0, previous = 0;
            // The amount is compared only once it has been read, so an empty cell fails even where
            // the expected balance is 0.
            EXPECT_TRUE(ShownAmount(field(kMainBalance + line), now) && now == wanted->second.first)
                << name << ": " << account << " shows \"" << field(kMainBalance + line) << "\" for 2014";
            EXPECT_TRUE(ShownAmount(field(kMainPrevBalance + line), previous) && previous == wanted->second.second)
                << name << ": " << account << " shows \"" << field(kMainPrevBalance + line) << "\" for 2013";
        }
        // Without this count a schedule with no known account on any line would pass, since every
        // line would have been skipped.
        EXPECT_GT(seen, 0) << name << " shows none of the accounts";
        // Closed before the next schedule is opened: that one is read through the same field ids,
        // and the wait for its date would be met at once by a schedule still standing open.
        m_desktop.Key("ctrl+F4");
        std::this_thread::sleep_for(1s);
    }

    Step("2014: the report page, opened from the navigator, lies inside the window");
    // The page's item in the navigator pane, clicked as a user does: its group first where the
    // group is closed, then the item of the same name the group shows below itself.
    {
        const auto shown = [&] {
            std::vector<ListRow> found;
            // Leading spaces are cut off and the rest must equal the name, so "  Årsredovisning"
            // matches but a longer title does not. The min covers a blank row, where
            // find_first_not_of returns npos and substr would throw.
            for (const ListRow& row : Rows(kNavigatorTree))
                if (row.text.substr(std::min(row.text.find_first_not_of(' '), row.text.size())) == "Årsredovisning" &&
                    !row.rect.Empty())
                    found.push_back(row);
            return found;
        };
        std::vector<ListRow> items;
        YEAR_STEP(CProgram::WaitUntil([&] { return !(items = shown()).empty(); }, 60s),
                  "the navigator shows no Årsredovisning");
        // A single row of the name means that the group is closed, and clicking it should bring
        // out the item. With two or more the group is already open, and a click on it might close
        // it. The item stands below its group, hence the last row is the one clicked afterwards.
        if (items.size() == 1)
        {
            m_desktop.Click(items.front().rect.x + 30, items.front().rect.CenterY());
            YEAR_STEP(CProgram::WaitUntil([&] { return (items = shown()).size() >= 2; }, 30s),
                      "the group Årsredovisning shows no item Årsredovisning");
        }
        std::string rows;
        m_program->Ask("rows " + std::to_string(kNavigatorTree), rows);
        std::printf("[ note ] the navigator's rows:\n%s", rows.c_str());
        m_desktop.Click(items.back().rect.x + 30, items.back().rect.CenterY());
    }
    // This question need not come. If it has not shown within ten seconds the test goes straight
    // on to the report page.
    if (CProgram::WaitUntil([&] { return InputTitleStartsWith("Skapa årsredovisning"); }, 10s))
    {
        m_desktop.Key("Return");
        YEAR_STEP(WaitTitle("Skapa standarddokument"), "the standard documents were not offered");
        YEAR_STEP(Click(9710), "no Skapa");
    }
    YEAR_STEP(ReportPageShown(), "the report page did not open");
    // A heading of text, so that the page shows its text box.
    YEAR_STEP(ClickRowWith(9724, "Verksamheten"), "the report's document list holds no Verksamheten");
    YEAR_STEP(CProgram::WaitUntil([&] { return !m_program->ControlRect(kReportTextBox).Empty(); }, 30s),
              "the heading Verksamheten shows no text box");
    KeepShot();
    {
        const Rect main = MainWindowRect();
        const Rect box = m_program->ControlRect(kReportTextBox);
        std::printf("[ note ] 2014's report page: text box at %d width %d, the window ends at %d\n", box.x, box.width,
                    main.x + main.width);
        // The right edge is the left edge plus the width, for the window and the box alike: a box
        // at 300 that is 600 wide ends at 900 and fits a window ending at 900 or beyond. An empty
        // rectangle is refused first, as it would fit anywhere.
        EXPECT_TRUE(!box.Empty() && box.x + box.width <= main.x + main.width)
            << "the text box ends at " << box.x + box.width << ", the window at " << main.x + main.width;
    }

    Step("2014: the annual report to PDF");
    const std::string pdf = m_home + "/arsredovisning-2014.pdf";
    ASSERT_NO_FATAL_FAILURE(PrintReport(pdf));

    Step("2014: the printed years and figures");
    {
        const std::string text = PdfText(pdf);
        // Saved before the checks, so the text is there to read when one of them fails.
        std::ofstream(m_shots + "/printout.txt") << text;
        CheckStatements(text, expected);
        const std::string equity = Section(text, "Förändringar i eget kapital", {"Förslag till vinstdisposition", "Resultaträkning"});
        for (const auto& [name, kronor] : expected.equity)
        {
            const auto lines = RowAmounts(equity, name);
            // A row may be absent from the print when its expected total is 0. Otherwise at least
            // one row of the name must have the expected kronor as its last amount, the total
            // column: an expected 50000 fails both when no row is found and when the rows end in
            // other amounts.
            bool found = lines.empty() && kronor == 0;
            for (const auto& [line, values] : lines)
                found = found || values.back() == kronor;
            EXPECT_TRUE(found) << "the changes in equity's " << name << " should total " << kronor << " in\n" << equity;
        }
    }

    Step("2013's closing on disk is unchanged");
    {
        // The folder is compared both ways: first each file of the earlier reading must still be
        // there with the same bytes, then no path may have been added. A renamed file is therefore
        // reported twice, as gone and as gained.
        const std::map<std::string, std::string> now = FilesBelow(firstFolder);
        for (const auto& [path, bytes] : firstFiles)
        {
            const auto found = now.find(path);
            EXPECT_TRUE(found != now.end() && found->second == bytes) << "2013's " << path << (found == now.end() ? " is gone" : " changed");
        }
        for (const auto& [path, bytes] : now)
            EXPECT_TRUE(firstFiles.count(path)) << "2013's closing gained " << path;
    }

    Step("what the program printed");
    CheckOutput(expectedBoxes);
}
