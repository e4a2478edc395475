// The interim report of a new user, through the built program with the mouse and the keyboard
// only: a new closing for a company's first six months of 2013 ("Delårsrapport för 6 månader")
// from a file of period balances, the balances it holds, the report made with its proposed kind
// and printed to PDF. The period's own dates stand in the window's title and the printed
// headings, both columns carry the figures of their six months, and the printout asks nothing
// of a result that an interim report does not book. The walk is made twice: with a SIE 3 file
// for the balances and the SIE 4 file for the vouchers, and with the SIE 4 file alone, which
// holds the same period balances. The figures are the fixture script's, not the program's.

#include "YearRoad.h"

using namespace acceptance;
namespace fs = std::filesystem;

namespace {

const std::string kYears = std::string(ARDENO_FIXTURES) + "/acceptance/years";

struct Files
{
    const char* name;     // the test's
    const char* balance;  // the balance file, chosen with "Välj SIE2-fil ..."
    const char* vouchers; // the voucher file, with "Välj SIE4-fil ..."
};

// The expected balances: "account<TAB>this period<TAB>the previous period" after "[Saldon]".
std::map<int, std::pair<Amount, Amount>> ExpectedBalances(const std::string& text)
{
    std::map<int, std::pair<Amount, Amount>> out;
    std::stringstream lines(text);
    bool in = false;
    for (std::string line; std::getline(lines, line);)
    {
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] == '[')
        {
            in = line == "[Saldon]";
            continue;
        }
        if (!in)
            continue;
        std::stringstream cells(line);
        std::string number, now, previous;
        std::getline(cells, number, '\t');
        std::getline(cells, now, '\t');
        std::getline(cells, previous, '\t');
        Amount a = 0, b = 0;
        if (ParseAmount(now, a) && ParseAmount(previous, b))
            out[std::atoi(number.c_str())] = {a, b};
    }
    return out;
}

class InterimReport : public YearRoad, public ::testing::WithParamInterface<Files>
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartDesktop("ardeno-interim", std::string("interim-") + GetParam().name));
        for (const char* file : {"lindholm-h1.se", "lindholm-h1-sie4.se"})
            fs::copy_file(kYears + "/" + file, m_home + "/SIE-filer/" + file);
    }

    // "Välj SIE2-fil ..." or "Välj SIE4-fil ...": the list in the folder of the files, the file's row.
    void ChooseFile(int button, const std::string& file, int edit)
    {
        YEAR_STEP(Click(button), "no button " << button);
        YEAR_STEP(WaitTitle("Import från bokföringen (SIE-fil)"), "the file list did not come");
        if (Text(2097) != m_home + "/SIE-filer/")
        {
            YEAR_STEP(Click(1843), "no Bläddra");
            ChooseFolder(m_home + "/SIE-filer/");
            YEAR_STEP(CProgram::WaitUntil([&] { return Text(2097) == m_home + "/SIE-filer/"; }, 60s),
                      "the folder shows \"" << Text(2097) << "\"");
        }
        YEAR_STEP(ClickRowWith(9714, file), "the list holds no row of " << file);
        KeepShot("-" + file);
        const size_t boxes = m_program->MessageBoxes().size();
        YEAR_STEP(Click(1000), "no OK");
        YEAR_STEP(CProgram::WaitUntil([&] { return Text(edit).find(file) != std::string::npos ||
                                                   m_program->MessageBoxes().size() > boxes; }, 60s),
                  "the file was not taken");
        YEAR_STEP(m_program->MessageBoxes().size() == boxes,
                  "choosing " << file << " says \"" << m_program->MessageBoxes()[boxes] << "\"");
    }
};

} // namespace

TEST_P(InterimReport, ThePeriodsOwnDatesAndBothHalfYearsFiguresArePrinted)
{
    const Files& files = GetParam();
    const CompanyFile company = ReadCompanyFile(ReadFile(kYears + "/lindholm-h1.se"));
    const std::string expectedText = ReadFile(kYears + "/lindholm-h1-expected.txt");
    const ExpectedFigures expected = ReadExpectedFigures(expectedText);
    const auto balances = ExpectedBalances(expectedText);
    ASSERT_FALSE(expected.rows.empty() || balances.empty()) << "the expected figures hold nothing";
    const std::string orgNo = OrgNoAsShown(company.orgNo);
    m_title = company.name + " 2013-01-01-2013-06-30 " + orgNo;
    std::vector<std::string> expectedBoxes;
    std::string box;

    StartAndNameTheCompany("interim.log", "guide: the new company", company);
    if (HasFatalFailure())
        return;

    Step("guide step 1: Delårsrapport för 6 månader");
    YEAR_STEP(WaitTitle("Nytt Bokslut - steg 1: Grunduppgifter"), "step 1 did not come");
    Retype(1697, "2013-06");
    Retype(1959, "2013-01-01");
    Retype(1968, "2013-12-31");
    YEAR_STEP(Click(2601), "no Delårsrapport för");
    YEAR_STEP(CProgram::WaitUntil([&] { return m_program->ControlRect(2751).enabled; }, 20s), "the months stay disabled");
    Retype(2751, "6");
    YEAR_STEP(Click(1697), "no name field");
    YEAR_STEP(CProgram::WaitUntil([&] { return Text(1972) == "2012-01-01" && Text(1304) == "2012-12-31"; }, 20s),
              "the previous year shows \"" << Text(1972) << "\" - \"" << Text(1304) << "\"");
    KeepShot();
    YEAR_STEP(Click(1000), "no Nästa");

    Step("guide step 2: from a SIE file");
    YEAR_STEP(WaitTitle("Nytt Bokslut - steg 2: Kontoplan enligt bokföringen"), "step 2 did not come");
    YEAR_STEP(Click(2608), "no SIE choice");
    YEAR_STEP(Click(1000), "no Nästa");

    Step("guide step 3: the balance file and the voucher file");
    YEAR_STEP(WaitTitle("Nytt Bokslut - steg 3: Välj SIE-fil"), "step 3 did not come");
    ASSERT_NO_FATAL_FAILURE(ChooseFile(2906, files.balance, 2911));
    YEAR_STEP(WaitTitle("Nytt Bokslut - steg 3: Välj SIE-fil"), "step 3 did not come back");
    ASSERT_NO_FATAL_FAILURE(ChooseFile(2907, files.vouchers, 2912));
    YEAR_STEP(WaitTitle("Nytt Bokslut - steg 3: Välj SIE-fil"), "step 3 did not come back");
    KeepShot();
    m_boxesTaken = m_program->MessageBoxes().size();
    YEAR_STEP(Click(1000), "no Nästa");

    Step("guide: the files are read");
    {
        const std::string read = "Saldon och 31 verifikationer är inlästa.";
        for (;;)
        {
            YEAR_STEP(NextBox(box, 180s), "no message after the read");
            KeepShot();
            expectedBoxes.push_back(box);
            YEAR_STEP(box == read, "the read says \"" << box << "\"");
            m_desktop.Key("Return");
            break;
        }
    }
    Step("guide steps 4 and 5");
    YEAR_STEP(WaitTitle("Nytt Bokslut - steg 4: Kontrollera kontoplan"), "step 4 did not come");
    YEAR_STEP(Click(1000), "no Nästa");
    YEAR_STEP(WaitTitle("Nytt Bokslut - steg 5: Kopplingstabell"), "step 5 did not come");
    YEAR_STEP(Click(1000), "no Slutför");

    Step("the closing opens with the period's dates in its title");
    YEAR_STEP(WaitTitle(m_title, 180s),
              "the window's title is not \"" << m_title << "\"; the windows: " << [&] {
                  std::string titles;
                  for (const Window& w : m_program->Windows())
                      titles += "\n  " + w.title;
                  return titles;
              }());
    KeepShot();

    Step("Arbeta med > Start > Kontoplan och saldon: both half years' balances");
    Menu("b", {"t", "k"});
    YEAR_STEP(CProgram::WaitUntil([&] { return m_program->Dump().find("\nchild Start - Kontoplan och saldon\n") != std::string::npos; }, 90s),
              "the account page did not open");
    KeepShot();
    {
        std::string text;
        YEAR_STEP(m_program->Ask("accounts", text, 60s), "no accounts");
        std::map<int, std::pair<Amount, Amount>> shown;
        std::stringstream lines(text);
        for (std::string line; std::getline(lines, line);)
        {
            std::stringstream fields(line);
            std::string number, book, previous;
            std::getline(fields, number, '\t');
            std::getline(fields, book, '\t');
            std::getline(fields, previous, '\t');
            // An amount the chart holds empty reads as 0.
            Amount b = 0, p = 0;
            ParseAmount(book, b);
            ParseAmount(previous, p);
            if (!number.empty())
                shown[std::atoi(number.c_str())] = {b, p};
        }
        std::ofstream(m_shots + "/accounts.txt") << text;
        for (const auto& [number, wanted] : balances)
        {
            // An account at 0 in both periods need not be in the chart.
            const auto found = shown.find(number);
            const std::pair<Amount, Amount> read = found == shown.end() ? std::pair<Amount, Amount>() : found->second;
            EXPECT_EQ(read.first, wanted.first) << "2013-06-30's balance of " << number;
            EXPECT_EQ(read.second, wanted.second) << "2012-06-30's balance of " << number;
        }
    }

    Step("Arbeta med > Årsredovisning > Årsredovisning: the interim report is made");
    ASSERT_NO_FATAL_FAILURE(MakeReport());
    KeepShot();

    Step("Utskriftscentral: the interim report to PDF, nothing asked");
    const std::string pdf = m_home + "/delarsrapport-2013-06.pdf";
    ASSERT_NO_FATAL_FAILURE(PrintReport(pdf));

    Step("the printed dates and figures");
    {
        const std::string text = PdfText(pdf);
        std::ofstream(m_shots + "/printout.txt") << text;
        // The periods and the balance sheet's dates are the half years' ends.
        for (const std::string date : {"2013-06-30", "2012-06-30"})
            EXPECT_NE(text.find(date), std::string::npos) << "the printout never says " << date;
        for (const std::string date : {"2013-12-31", "2012-12-31"})
            EXPECT_EQ(text.find(date), std::string::npos)
                << "the printout says " << date << ": " << text.substr(text.rfind('\n', text.find(date)) + 1, 120);
        CheckStatements(text, expected);
    }

    Step("what the program printed");
    CheckOutput(expectedBoxes);
}

INSTANTIATE_TEST_SUITE_P(Files, InterimReport,
                         ::testing::Values(Files{"sie3", "lindholm-h1.se", "lindholm-h1-sie4.se"},
                                           Files{"sie4", "lindholm-h1-sie4.se", "lindholm-h1-sie4.se"}),
                         [](const ::testing::TestParamInfo<Files>& info) { return std::string(info.param.name); });
