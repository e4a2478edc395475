// The main road of a new user, through the built program, with the mouse and the keyboard only:
// a first start on an empty data folder, a new closing made by the guide from a SIE 4 file of a
// made-up company, the balances, the basic data (the board's seat typed), the annual report
// and its printout as PDF in Swedish and in English with the parts a board's report holds, the
// closing control, the lock and the posting order, the program's own exit, and a second
// start that offers the closing again. Every user step goes through the display (xdotool);
// the program's probe only reads back what it shows. Each step waits, bounded, for the window
// it needs; a failure names the step and keeps a picture of the screen beside the test.
//
// The road is walked once for every company of the fixtures: bjorkasen and each pair of files
// of the companies folder, a SIE 4 file "<name>.se" with its figures "<name>-expected.txt",
// listed when the test program starts. What the road types and expects of a company (its name,
// number, fiscal years, vouchers, which of the program's messages its shape gives) is read from
// its file's records, and every figure it checks from its expected figures.

#include "AcceptanceTest.h"
#include "Figures.h"
#include "Signing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

using namespace acceptance;
using namespace std::chrono_literals;

namespace {

const std::string kAppTitle = "Tovra Ardeno";
// The report page's two large text boxes, above and below a table.
constexpr int kReportTextBox1 = 9828;
constexpr int kReportTextBox2 = 9830;
// The annual report's amount unit on "Grunduppgifter årsredovisning".
constexpr int IDC_UNIT = 2070;
constexpr int IDC_APPROPRIATION_UNIT = 2071;
// The same page's board seat, its rule sets' K2 choice and the English report's check box.
constexpr int IDC_BOARD_SEAT = 2863;
constexpr int IDC_RULES_K2 = 8154;
constexpr int IDC_ENGLISH = 9610;
// The seat the user types.
const std::string kSeat = "Göteborg";
// The aktiebolag whose report the road makes again under K2 (each pass takes minutes).
const std::string kK2Companies[] = {"lindholm", "tallkrogen", "norra"};
// The question of a change to or from K2 once the report is made.
const std::string kK2Question = "Om du byter regelverk kommer årsredovisning och balans- och resultaträkningarna att skapas om.";

// One company of the road: its two files.
struct Company
{
    std::string id;  // the files' name, "bjorkasen"
    std::string sie, expected;

    // The test's name: the files' name as a C identifier, as the test list of ctest makes it
    // (string(MAKE_C_IDENTIFIER)), so that a name with a "-" does not read as a filter's negation.
    std::string TestName() const
    {
        std::string name;
        for (unsigned char c : id)
            name += std::isalnum(c) ? static_cast<char>(c) : '_';
        if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0])))
            name = "_" + name;
        return name;
    }
};

// Bjorkasen first, then the pairs of the companies folder in the order of their names; a SIE file
// without its expected figures is no company.
std::vector<Company> ListCompanies()
{
    const std::string folder = std::string(ARDENO_FIXTURES) + "/acceptance";
    std::vector<Company> companies = {{"bjorkasen", folder + "/bjorkasen.se", folder + "/bjorkasen-expected.txt"}};
    std::vector<Company> others;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder + "/companies", error))
    {
        const std::filesystem::path path = entry.path();
        if (path.extension() != ".se")
            continue;
        const std::string id = path.stem().string();
        const std::string expected = (path.parent_path() / (id + "-expected.txt")).string();
        if (FileExists(expected))
            others.push_back({id, path.string(), expected});
    }
    std::sort(others.begin(), others.end(), [](const Company& a, const Company& b) { return a.id < b.id; });
    companies.insert(companies.end(), others.begin(), others.end());
    return companies;
}

// The statement rows' tolerances at thousands and millions: a total takes the rounding difference
// and is exact, a row that adds rounded rows may be one unit off.
Amount RowTolerance(const std::string& name)
{
    for (const char* exact : {"Nettoomsättning", "Årets resultat", "Summa tillgångar", "Summa eget kapital och skulder"})
        if (name == exact)
            return 0;
    return 1;
}

// The texts of the program's messages that the road meets where a company's shape gives them.
const std::string kAlreadyBooked = "Årets resultat är redan bokat.";
const std::string kNothingToExport = "Det finns inga transaktioner att exportera. Exporten avbryts.";
const std::string kEquityFinding = "Förändringar i eget kapital stämmer inte med balansräkningen.";
// The chart question of a file that names no chart; its default answer is BAS2013.
const std::string kChartQuestion = "Vilken baskontoplan baserar sig kontoplanen på?";
// The guide's warning of a file whose organisation number is not the one typed, and of one that
// names none.
const std::string kOtherOrgNo = "SIE-filen du har valt innehåller information kopplat till ett annat organisationsnummer";
const std::string kNoOrgNo = "SIE-filen du har valt innehåller inget organisationsnummer (#ORGNR saknas)";
// The guide's word at Slutför of class 9 accounts with balances: outside the statements, told.
const std::string kClass9Outside = "Följande konton i klass 9 har saldon.";
// The guide's question at Slutför while accounts with balances have no base account.
const std::string kUnlinked = "Ett eller flera konton saknar koppling till programmets baskontoplan. Fortsätt ändå?";
// The number a user types for a company whose file names none: a valid one of the company's own.
const std::string kOwnOrgNo = "556677-8899";
// The first button of a message box, as the box numbers its buttons' controls.
constexpr int kMessageBoxFirstButton = 9003;
const std::string kNoteWithoutReference = "Not saknar referens till balans-/resultaträkningen";
// The closing control's finding of a report text without its English line.
const std::string kNoTranslation = "Texten saknar översättning";

// What the standard report prints in one of its languages: the headings the road finds its parts
// by and the sentences and row names of each part, as the report is to word them.
struct ReportTexts
{
    std::string language;
    std::string operations, overview, appropriation, notes;
    std::string ratioRow, ratioNote;
    // The seat's sentence up to the seat: an aktiebolag's, an association's.
    std::string companySeat, associationSeat;
    // The appropriation's opening sentence up to the unit, by whose meeting disposes of the
    // funds: an aktiebolag's annual general meeting, an economic association's, a non-profit's
    // annual meeting; the board's proposal of a company, of an association.
    std::string companyFunds, economicFunds, nonProfitFunds, companyProposal, associationProposal;
    std::string retained, result, total, shareholdersDividend, membersDividend, carriedForward;
    std::string depreciation, years;
    std::string employees, cashNote;
};

const ReportTexts kSwedish = {
    "Swedish",
    "Verksamheten", "Flerårsöversikt", "Förslag till vinstdisposition", "Noter",
    "Soliditet (%)",
    "Soliditet: justerat eget kapital (eget kapital och obeskattade reserver med avdrag för uppskjuten skatt) i procent av balansomslutningen.",
    "Bolaget har sitt säte i ", "Föreningen har sitt säte i ",
    "Till årsstämmans förfogande står följande vinstmedel", "Till föreningsstämmans förfogande står följande medel",
    "Till årsmötets förfogande står följande medel", "Styrelsen föreslår att vinstmedlen disponeras så att",
    "Styrelsen föreslår att medlen disponeras så att",
    "Balanserat resultat", "Årets resultat", "Summa", "till aktieägarna utdelas", "till medlemmarna utdelas",
    "i ny räkning överföres",
    "Materiella anläggningstillgångar skrivs av linjärt över den förväntade nyttjandeperioden.", "år",
    "Medelantalet anställda", "Kassa och bank"};

const ReportTexts kEnglish = {
    "English",
    "Operations", "Multi-year overview", "Proposed appropriation of profits", "Notes",
    "Equity/assets ratio (%)",
    "Equity/assets ratio: adjusted equity (equity and untaxed reserves less deferred tax) as a percentage of total assets.",
    "The company has its registered office in ", "The association has its registered office in ",
    "The following funds are at the disposal of the annual general meeting",
    "The following funds are at the disposal of the annual meeting",
    "The following funds are at the disposal of the annual meeting",
    "The board of directors proposes that the funds be appropriated as follows:",
    "The board proposes that the funds be appropriated as follows:",
    "Retained earnings", "Profit for the year", "Total", "dividend to the shareholders", "dividend to the members",
    "carried forward",
    "Tangible fixed assets are depreciated on a straight-line basis over their expected useful lives.", "years",
    "Average number of employees", "Cash and bank"};

// The headings a part of the report ends at, in both languages (an English report may keep a
// statement's Swedish title).
const std::vector<std::string> kPartHeadings = {
    "Förvaltningsberättelse", "Verksamheten", "Väsentliga händelser under räkenskapsåret", "Flerårsöversikt",
    "Förändringar i eget kapital", "Förslag till vinstdisposition", "Resultaträkning", "Balansräkning", "Noter",
    "Underskrifter", "Fastställelseintyg", "Revisorspåteckning",
    "Directors' report", "Operations", "Significant events during the financial year", "Multi-year overview",
    "Changes in equity", "Proposed appropriation of profits", "Income statement", "Balance sheet", "Notes",
    "Signatures", "Certificate of adoption", "Auditor's endorsement"};

// The text with every run of blanks and line ends made one blank: a sentence that wraps reads as
// one.
std::string Flat(const std::string& text)
{
    std::string out;
    for (unsigned char c : text)
    {
        const bool blank = c == ' ' || c == '\n' || c == '\f' || c == '\t' || c == '\r';
        if (blank)
        {
            if (!out.empty() && out.back() != ' ')
                out += ' ';
        }
        else
            out += static_cast<char>(c);
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

std::string Trimmed(const std::string& line)
{
    const size_t start = line.find_first_not_of(" \f");
    return start == std::string::npos ? std::string() : line.substr(start, line.find_last_not_of(' ') - start + 1);
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// An amount in whole kronor as the report prints it: groups of three digits set apart by a blank,
// a minus sign in front ("-1 284 454", "0").
std::string PrintedKronor(Amount kronor)
{
    const std::string digits = std::to_string(kronor < 0 ? -kronor : kronor);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i)
    {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ' ';
        out += digits[i];
    }
    return (kronor < 0 ? "-" : "") + out;
}


// An amount in öre in whole units of the statement's unit (1 kronor, 1000 thousands, 1000000
// millions), rounded half away from zero as a statement rounds.
Amount InUnits(Amount ore, Amount unit)
{
    const Amount divisor = 100 * unit;
    return (ore >= 0 ? ore + divisor / 2 : ore - divisor / 2) / divisor;
}

// The lines of the printout from the line that is one heading to the next that is one of the
// others (a line of the contents, "Resultaträkning   3", is no heading). With a sentence the
// section begins at the line that begins with it.
std::string Section(const std::string& text, const std::string& from, const std::vector<std::string>& to,
                    bool fromSentence = false)
{
    std::stringstream lines(text);
    std::string out;
    bool in = false;
    for (std::string line; std::getline(lines, line);)
    {
        const size_t start = line.find_first_not_of(' ');
        const std::string trimmed = start == std::string::npos ? std::string() : line.substr(start, line.find_last_not_of(' ') - start + 1);
        if (in && std::find(to.begin(), to.end(), trimmed) != to.end())
            break;
        if (!in && (fromSentence ? trimmed.rfind(from, 0) == 0 : trimmed == from))
            in = true;
        if (in)
            out += line + "\n";
    }
    return out;
}

class MainRoad : public AcceptanceTest
{
public:
    explicit MainRoad(Company company) : m_company(std::move(company)) {}
    void TestBody() override;

protected:
    void SetUp() override
    {
        ASSERT_TRUE(MakeWork("ardeno-acceptance"));
        std::filesystem::create_directories(m_home + "/SIE-filer");
        std::filesystem::copy_file(m_company.sie, m_home + "/SIE-filer/" + m_company.id + ".se");
        // Each company's pictures and printouts in a folder of its own.
        m_shots = std::string(ACCEPTANCE_SHOTS) + "/" + m_company.id;
        std::filesystem::remove_all(m_shots);
        std::filesystem::create_directories(m_shots);
        std::string error;
        m_desktopReady = m_desktop.Start(m_work, error);
        m_desktopError = error;
        if (m_desktopReady)
        {
            // A Swedish keyboard, as the user's: å, ä and ö are keys of their own.
            std::system(("DISPLAY=" + m_desktop.Display() + " setxkbmap se 2>/dev/null").c_str());
        }
    }

    bool StartProgram(const std::string& log)
    {
        m_program = std::make_unique<CProgram>(m_desktop, m_home);
        return m_program->Start(ARDENO_PROGRAM, {}, m_work + "/" + log);
    }

    // A menu through its mnemonics: the menu bar's key with Alt, then the items' letters. Alt+B
    // on a page with a button that marks B ("&Boka årets resultat", "Hämta &bild ...") presses
    // that button, as a user meets it: "Arbeta med" is opened from the start page (F2).
    void Menu(const std::string& top, const std::vector<std::string>& letters)
    {
        if (top == "b")
        {
            m_desktop.Key("F2");
            CProgram::WaitUntil([&] { return m_program->Dump().find("\nactivechild Startsida\n") != std::string::npos; }, 60s);
        }
        m_desktop.Key("alt+" + top);
        std::this_thread::sleep_for(800ms);
        for (const std::string& letter : letters)
        {
            m_desktop.Key(letter);
            std::this_thread::sleep_for(600ms);
        }
    }

    std::string Text(int id) { return m_program->ControlText(id); }
    int Focus()
    {
        std::string answer;
        return m_program->Ask("focus", answer) && !answer.empty() ? std::atoi(answer.c_str()) : 0;
    }

    // Waits until the program has shown one more message box than before; its text.
    bool WaitMessageBox(size_t before, std::string& text, std::chrono::milliseconds limit = 90s)
    {
        if (!CProgram::WaitUntil([&] { return m_program->MessageBoxes().size() > before || !m_program->Running(); }, limit))
            return false;
        const std::vector<std::string> boxes = m_program->MessageBoxes();
        if (boxes.size() <= before)
            return false;
        text = boxes[before];
        // The box is on the screen when it takes the input.
        return CProgram::WaitUntil(
            [&] {
                for (const Window& w : m_program->Windows())
                    if (w.input && w.modal)
                        return true;
                return false;
            },
            limit);
    }

    std::map<int, std::pair<Amount, Amount>> ProgramAccounts()
    {
        std::map<int, std::pair<Amount, Amount>> accounts;
        std::string text;
        if (!m_program->Ask("accounts", text, 60s))
            return accounts;
        std::stringstream lines(text);
        for (std::string line; std::getline(lines, line);)
        {
            std::stringstream fields(line);
            std::string number, book, previous;
            std::getline(fields, number, '\t');
            std::getline(fields, book, '\t');
            std::getline(fields, previous, '\t');
            Amount b = 0, p = 0;
            ParseAmount(book, b);
            ParseAmount(previous, p);
            if (!number.empty())
                accounts[std::stoi(number)] = {b, p};
        }
        return accounts;
    }

    // The report in Swedish, or in English (the English report's row of the print central).
    void PrintAnnualReport(const std::string& pdf, bool byShortcut, bool english = false);
    // The printout beside the pictures, each page as a PNG, and the pages of the balance sheet,
    // the changes in equity and the proposed appropriation under names of their own.
    void KeepPrintout(const std::string& pdf, const std::string& unit);
    void CheckStatementFigures(const std::string& text, const std::string& unitText, Amount unit);
    void CheckReportTables(const std::string& text, const std::string& unitText, Amount unit);
    // The report speaks of the company in its form's words.
    void CheckFormWords(const std::string& text);
    // The parts a board's report holds, in the language's words: the seat, the equity/assets
    // ratio, the proposed appropriation (in kronor), the notes; an owner's report has none of
    // the administration report's.
    void CheckReportParts(const std::string& text, const ReportTexts& words);
    // "Grunduppgifter årsredovisning" opened from the menu; the unit chosen in its list as a
    // user does.
    void OpenReportBasics();
    // "Arbeta med > Årsredovisning > Årsredovisning" on a closing without a report: the report
    // made of the standard documents, as the page offers.
    void MakeReport();
    // The closing control (F11): its findings, kept beside the pictures in the file.
    void ClosingControl(const std::string& keep, std::string& findings);
    // No finding of a text without its English line.
    void CheckTranslated(const std::string& findings);
    void ChooseUnit(const std::string& unitText);

    // A message box of the guide that the file's shape gives; false for any other.
    bool TakeGuideBox(const std::string& box);

    Company m_company;
    CompanyFile m_file;
    // The organisation number the user types (the file's, or the company's own where the file
    // names none) and as the guide shows it; the company's name as the guide shows it, which
    // is the file's where the program's code page holds it.
    std::string m_typedOrgNo, m_orgNo, m_name;
    // The boxes the guide gives for the file's shape, as they were met.
    bool m_chartAsked = false, m_otherOrgNoWarned = false, m_noOrgNoWarned = false, m_invalidOrgNoWarned = false;
    ExpectedFigures m_expected;
    // What "Grunduppgifter årsredovisning" shows: the rule set K2 chosen, the appropriation's unit.
    bool m_k2 = false;
    std::string m_appropriationUnit = "kr";
    std::string m_title;
    std::string m_desktopError;
    bool m_desktopReady = false;
};

// Ends the test at a failed step: the step's name, what was wanted, a picture of the screen.
#define REQUIRE_STEP(condition, what)                                                                          \
    do                                                                                                         \
    {                                                                                                          \
        if (!(condition))                                                                                      \
        {                                                                                                      \
            KeepShot("-failed");                                                                               \
            FAIL() << "step \"" << m_step << "\": " << what << "\nprogram output: " << m_program->LogPath(); \
        }                                                                                                      \
    } while (0)

} // namespace

// The annual report printed through the print central (Ctrl+Skift+P, or Arkiv > Utskriftscentral...)
// to a PDF file: the report's row marked when it is not, "PDF-fil", the file named in the desktop's
// chooser.
void MainRoad::PrintAnnualReport(const std::string& pdf, bool byShortcut, bool english)
{
    std::string rows;
    if (byShortcut)
        m_desktop.Key("ctrl+shift+p");
    else
        Menu("a", {"u"});
    REQUIRE_STEP(WaitTitle("Utskriftscentral"), "the print central did not come");
    {
        // The part list's row of the name (its line ends in it): where it is and whether it is
        // marked; false without one.
        auto row = [&](const std::string& name, Rect& r, int& marked) {
            m_program->Ask("rows 9714", rows);
            std::stringstream lines(rows);
            const std::string end = " " + name;
            for (std::string line; std::getline(lines, line);)
                if (line.size() > end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0)
                {
                    int index = 0;
                    std::stringstream(line) >> index >> r.x >> r.y >> r.width >> r.height >> marked;
                    return !r.Empty();
                }
            return false;
        };
        // The report in the one language: its row marked, the other language's not, each by its
        // check box at the row's left.
        const std::string wanted = english ? "Årsredovisning engelsk" : "Årsredovisning";
        const std::string other = english ? "Årsredovisning" : "Årsredovisning engelsk";
        Rect r;
        int marked = 0;
        REQUIRE_STEP(CProgram::WaitUntil([&] { return row(wanted, r, marked); }, 30s),
                     "the print central lists no " << wanted << ": " << rows);
        if (!marked)
            m_desktop.Click(r.x + 8, r.CenterY());
        REQUIRE_STEP(CProgram::WaitUntil([&] { return row(wanted, r, marked) && marked; }, 20s), wanted << " is not marked: " << rows);
        if (row(other, r, marked) && marked)
        {
            m_desktop.Click(r.x + 8, r.CenterY());
            REQUIRE_STEP(CProgram::WaitUntil([&] { return row(other, r, marked) && !marked; }, 20s),
                         other << " stays marked: " << rows);
        }
    }
    REQUIRE_STEP(CProgram::WaitUntil([&] { return m_program->ControlRect(9602).enabled; }, 30s), "PDF-fil stays disabled");
    KeepShot();
    const size_t boxes = m_program->MessageBoxes().size();
    REQUIRE_STEP(Click(9602), "no PDF-fil");
    // A message in its place (a balance sheet that does not balance is asked about) is named.
    REQUIRE_STEP(m_desktop.WaitForWindowName("^Utskrift till PDF-fil$", 60s),
                 "the PDF file's chooser did not come"
                     << (m_program->MessageBoxes().size() > boxes ? "; the program says: " + m_program->MessageBoxes()[boxes] : ""));
    std::this_thread::sleep_for(2s);
    KeepShot();
    m_desktop.Key("ctrl+a");
    m_desktop.Type(pdf);
    m_desktop.Key("Return");
    REQUIRE_STEP(CProgram::WaitUntil([&] { return !PdfText(pdf).empty(); }, 180s), "no PDF was written to " << pdf);
    REQUIRE_STEP(WaitTitle("Utskriftscentral"), "the print central did not come back");
    REQUIRE_STEP(Click(2), "no Avbryt");
    REQUIRE_STEP(WaitTitle(m_title), "the main window did not come back");
}

void MainRoad::KeepPrintout(const std::string& pdf, const std::string& unit)
{
    const std::string kept = m_shots + "/annual-report-" + unit + ".pdf";
    std::filesystem::copy_file(pdf, kept, std::filesystem::copy_options::overwrite_existing);
    const std::string pages = "pdftoppm -png -r 60 '" + kept + "' '" + m_shots + "/annual-report-" + unit + "-page' 2>/dev/null";
    EXPECT_EQ(std::system(pages.c_str()), 0) << pages;
    // The sheets that carry the equity, each under the name of what it shows: a sheet with a line
    // that is the heading.
    std::stringstream text(PdfText(pdf));
    int page = 1;
    std::set<std::string> keptNames;
    for (std::string sheet; std::getline(text, sheet, '\f'); ++page)
        for (const auto& [heading, name] : std::vector<std::pair<std::string, std::string>>{
                 {"Balansräkning", "balance-sheet"},
                 {"EGET KAPITAL OCH SKULDER", "balance-sheet"},
                 {"Förändringar i eget kapital", "changes-in-equity"},
                 {"Förslag till vinstdisposition", "appropriation"},
                 {"Förvaltningsberättelse", "directors-report"},
                 {"Noter", "notes"},
                 {"Balance sheet", "balance-sheet"},
                 {"Changes in equity", "changes-in-equity"},
                 {"Proposed appropriation of profits", "appropriation"},
                 {"Directors' report", "directors-report"},
                 {"Notes", "notes"}})
        {
            bool shown = false;
            std::stringstream lines(sheet);
            for (std::string line; !shown && std::getline(lines, line);)
            {
                const size_t start = line.find_first_not_of(' ');
                shown = start != std::string::npos && line.substr(start, line.find_last_not_of(' ') - start + 1) == heading;
            }
            if (!shown)
                continue;
            const std::string file = m_shots + "/" + unit + "-" + name + "-p" + std::to_string(page);
            if (!keptNames.insert(file).second)
                continue;
            const std::string one = "pdftoppm -png -r 80 -singlefile -f " + std::to_string(page) + " -l " +
                                    std::to_string(page) + " '" + kept + "' '" + file + "' 2>/dev/null";
            EXPECT_EQ(std::system(one.c_str()), 0) << one;
        }
}

// Every row of the expected figures in its own statement of the printout of the unit (1 kr, 1000
// kkr, 1000000 Mkr): a row of the balance accounts (its accounts begin below 3000) in the balance
// sheet, any other in the income statement; the year's amount and the previous year's as the
// last two of the row's line, or, where the company has no previous year, the year's amount as
// the line's last. A row that is 0 in every year may be left out. The balance sheet's "Årets
// resultat" is the income statement's, in both years; a partnership's balance sheet has one a
// partner, and they add up to it.
void MainRoad::CheckStatementFigures(const std::string& text, const std::string& unitText, Amount unit)
{
    const std::string income = Section(text, "Resultaträkning", {"Balansräkning", "Noter"});
    const std::string balance = Section(text, "Balansräkning", {"Noter", "Resultaträkning"});
    ASSERT_FALSE(income.empty()) << m_company.id << ": the printout in " << unitText << " has no income statement";
    ASSERT_FALSE(balance.empty()) << m_company.id << ": the printout in " << unitText << " has no balance sheet";
    auto check = [&](const ExpectedRow& row, const std::string& section, const std::string& statement) {
        Amount current = 0, previous = 0;
        ASSERT_TRUE(PrintedValue(row.current, current)) << row.name << ": " << row.current;
        const bool hasPrevious = row.HasPrevious();
        if (hasPrevious)
        {
            ASSERT_TRUE(PrintedValue(row.previous, previous)) << row.name << ": " << row.previous;
        }
        // Whole kronor, exact in öre, in the unit's whole units.
        current = InUnits(current * 100, unit);
        previous = InUnits(previous * 100, unit);
        const Amount tolerance = unit == 1 ? 0 : RowTolerance(row.name);
        const auto lines = StatementRowAmounts(section, row.name);
        bool found = lines.empty() && current == 0 && previous == 0;
        std::string seen;
        for (const auto& [line, values] : lines)
        {
            auto near = [&](Amount printed, Amount wanted) { return std::abs(printed - wanted) <= tolerance; };
            if (hasPrevious)
                found = found || (values.size() >= 2 && near(values[values.size() - 2], current) && near(values.back(), previous));
            else
                found = found || near(values.back(), current);
            seen += "\n    " + line;
        }
        EXPECT_TRUE(found) << m_company.id << ": the " << statement << "'s " << row.name << " should read " << current << " / "
                           << (hasPrevious ? std::to_string(previous) : std::string("(no previous year)")) << " "
                           << unitText << "; it has:" << (seen.empty() ? std::string(" no such row") : seen);
    };
    for (const ExpectedRow& row : m_expected.rows)
    {
        const bool balanceRow = std::atoi(row.accounts.c_str()) < 3000;
        check(row, balanceRow ? balance : income, balanceRow ? "balance sheet" : "income statement");
        if (HasFatalFailure())
            return;
    }
    const ExpectedRow* result = m_expected.Row("Årets resultat");
    if (!result)
        return;
    if (m_file.form != 3)
    {
        check(*result, balance, "balance sheet");
        return;
    }
    // Each partner's row is rounded on its own: in thousands and millions the sum may be a unit
    // off for each row.
    Amount current = 0, previous = 0;
    ASSERT_TRUE(PrintedValue(result->current, current)) << result->name << ": " << result->current;
    const bool hasPrevious = result->HasPrevious();
    if (hasPrevious)
    {
        ASSERT_TRUE(PrintedValue(result->previous, previous)) << result->name << ": " << result->previous;
    }
    current = InUnits(current * 100, unit);
    previous = InUnits(previous * 100, unit);
    const auto lines = StatementRowAmounts(balance, result->name);
    Amount currentSum = 0, previousSum = 0;
    std::string seen;
    for (const auto& [line, values] : lines)
    {
        seen += "\n    " + line;
        if (hasPrevious && values.size() >= 2)
        {
            currentSum += values[values.size() - 2];
            previousSum += values.back();
        }
        else if (!hasPrevious)
            currentSum += values.back();
    }
    const Amount tolerance = unit == 1 ? 0 : static_cast<Amount>(lines.size());
    EXPECT_TRUE((!lines.empty() || (current == 0 && previous == 0)) && std::abs(currentSum - current) <= tolerance &&
                std::abs(previousSum - previous) <= tolerance)
        << m_company.id << ": the partnership's balance sheet's rows " << result->name << " (one a partner) add up to "
        << currentSum << " / " << (hasPrevious ? std::to_string(previousSum) : std::string("(no previous year)"))
        << ", the year's result is " << current << " / "
        << (hasPrevious ? std::to_string(previous) : std::string("(no previous year)")) << " " << unitText
        << "; the balance sheet has:" << (seen.empty() ? std::string(" no such row") : seen);
}

// The annual report's own tables in the unit: the overview's years, the changes in equity's total
// column.
void MainRoad::CheckReportTables(const std::string& text, const std::string& unitText, Amount unit)
{
    // The overview's years stand in the order of the statements': the year's amount and the
    // previous year's last on the line (the earlier years' columns are empty), or the year's alone.
    const std::string overview = Section(text, "Flerårsöversikt", {"Förändringar i eget kapital", "Förslag till vinstdisposition", "Resultaträkning"});
    // An owner's "Årsbokslut" has no management report, and so may have no overview; where it
    // prints one, its figures are the statements'.
    for (const std::string name : {"Nettoomsättning", "Resultat efter finansiella poster"})
    {
        if (overview.empty() && m_file.OwnersForm())
            break;
        const ExpectedRow* row = m_expected.Row(name);
        if (!row)
            continue;
        Amount current = 0, previous = 0;
        PrintedValue(row->current, current);
        const bool hasPrevious = row->HasPrevious() && PrintedValue(row->previous, previous);
        current = InUnits(current * 100, unit);
        previous = InUnits(previous * 100, unit);
        const auto lines = RowAmounts(overview, name);
        // A report table leaves out a row that is 0 in every column (a company without net
        // turnover in either year prints no such row), as the statements and the changes in
        // equity do.
        bool found = lines.empty() && current == 0 && (!hasPrevious || previous == 0);
        std::string seen;
        for (const auto& [line, values] : lines)
        {
            seen += "\n    " + line;
            found = found || (hasPrevious ? values.size() >= 2 && values[values.size() - 2] == current && values.back() == previous
                                          : values.back() == current);
        }
        EXPECT_TRUE(found) << m_company.id << ": the overview's " << name << " should read " << current << " / "
                           << (hasPrevious ? std::to_string(previous) : std::string("(no previous year)")) << " "
                           << unitText << "; the printout has:" << (seen.empty() ? std::string(" no such row") : seen);
    }

    // The table's total column is the last amount of its rows; a row that is 0 may be left out,
    // and a move between columns that leaves the total as it was prints no total: its amounts
    // cancel.
    const std::string equity = Section(text, "Förändringar i eget kapital", {"Förslag till vinstdisposition", "Resultaträkning"});
    for (const auto& [name, kronor] : m_expected.equity)
    {
        const Amount wanted = InUnits(kronor * 100, unit);
        const Amount tolerance = unit == 1 ? 0 : 2;
        const auto lines = RowAmounts(equity, name);
        bool found = lines.empty() && wanted == 0;
        std::string seen;
        for (const auto& [line, values] : lines)
        {
            Amount moved = 0;
            for (const Amount value : values)
                moved += value;
            found = found || std::abs(values.back() - wanted) <= tolerance ||
                    (wanted == 0 && std::abs(moved) <= tolerance * static_cast<Amount>(values.size()));
            seen += "\n    " + line;
        }
        EXPECT_TRUE(found) << m_company.id << ": the changes in equity's " << name << " should total " << wanted << " "
                           << unitText << "; the printout has:" << (seen.empty() ? std::string(" no such row") : seen);
    }
}

// The words each form's report must not use (a board, a managing director, an annual meeting, a
// share capital, a dividend, where the form has none), the ones it must, and an owner's report's
// cover. A word is sought as written, and with a capital first where it may begin a sentence;
// "Bolaget" only with its capital, as "Handelsbolaget" holds it in small letters.
void MainRoad::CheckFormWords(const std::string& text)
{
    struct Words
    {
        std::vector<std::string> forbidden;
        bool dividend = false;  // a line that begins "Utdelning" is forbidden
        std::vector<std::string> required;
        bool cover = false;     // "Årsbokslut" or "Årsbokslut för ..." on a line of its own
    } words;
    const std::string kind = m_file.OwnersForm() ? "form " + std::to_string(m_file.form) + " (" + m_file.FormName() + ")"
                             : m_file.form == 2 ? "form 2 (" + m_file.FormName() + ")"
                             : m_file.economicAssociation ? "form 1, an economic association"
                                                          : "form 1 (" + m_file.FormName() + ")";
    if (m_file.OwnersForm())
        words = {{"Styrelse", "styrelse", "verkställande direktör", "Verkställande direktör", "årsstämma", "Årsstämma",
                  "föreningsstämma", "Föreningsstämma", "Aktiekapital", "Bolaget", "vinstdisposition", "Vinstdisposition"},
                 true, {}, true};
    else if (m_file.form == 2)
        words = {{"årsstämma", "Årsstämma", "Aktiekapital", "Bolaget", "verkställande direktör", "Verkställande direktör"},
                 true, {}, false};
    else if (m_file.economicAssociation)
        words = {{"årsstämma", "Årsstämma", "Aktiekapital", "Bolaget"}, false, {"Medlemsinsatser"}, false};
    else
        return;
    std::set<std::string> found;
    bool cover = false;
    std::stringstream lines(text);
    for (std::string line; std::getline(lines, line);)
    {
        const size_t start = line.find_first_not_of(" \f");
        if (start == std::string::npos)
            continue;
        const std::string trimmed = line.substr(start, line.find_last_not_of(' ') - start + 1);
        for (const std::string& word : words.forbidden)
            if (trimmed.find(word) != std::string::npos)
                ADD_FAILURE() << m_company.id << ", " << kind << ": the report says \"" << word << "\" in the line: " << trimmed;
        if (words.dividend && trimmed.rfind("Utdelning", 0) == 0)
            ADD_FAILURE() << m_company.id << ", " << kind << ": the report has a line \"Utdelning\": " << trimmed;
        for (const std::string& word : words.required)
            if (trimmed.find(word) != std::string::npos)
                found.insert(word);
        cover = cover || trimmed == "Årsbokslut" || trimmed.rfind("Årsbokslut för", 0) == 0;
    }
    for (const std::string& word : words.required)
        EXPECT_TRUE(found.count(word)) << m_company.id << ", " << kind << ": the report never says \"" << word << "\"";
    if (words.cover)
    {
        EXPECT_TRUE(cover) << m_company.id << ", " << kind << ": no line of the report is \"Årsbokslut\" or begins \"Årsbokslut för\"";
    }
}

void MainRoad::CheckReportParts(const std::string& text, const ReportTexts& words)
{
    const std::string who = m_company.id + ", " + words.language + ", ";
    const std::string flat = Flat(text);
    if (m_file.OwnersForm())
    {
        // An owner's annual accounts have no administration report: no seat, no ratio, no
        // proposal to a meeting, in either language's words.
        for (const ReportTexts* w : {&kSwedish, &kEnglish})
            for (const std::string& part : {w->companySeat, w->associationSeat, w->ratioRow, w->ratioNote, w->companyFunds,
                                            w->economicFunds, w->nonProfitFunds, w->companyProposal, w->associationProposal,
                                            w->carriedForward})
                EXPECT_EQ(flat.find(part), std::string::npos)
                    << who << "form " << m_file.form << " (" << m_file.FormName() << "), no administration report: the report prints \""
                    << part << "\"";
        return;
    }
    const bool association = m_file.form == 2 || m_file.economicAssociation;

    // The seat, after the business text.
    {
        const std::string part = Section(text, words.operations, kPartHeadings);
        const std::string seat = (association ? words.associationSeat : words.companySeat) + kSeat + ".";
        EXPECT_NE(Flat(part).find(seat), std::string::npos)
            << who << "\"" << words.operations << "\": no line \"" << seat << "\"; the part reads:\n" << part;
    }

    // The equity/assets ratio of each year the file has balances of, in the overview's row.
    {
        const std::string part = Section(text, words.overview, kPartHeadings);
        std::vector<std::string> wanted;
        for (bool previous : {false, true})
            if (const auto tenths = EquityRatioTenths(m_file, previous))
                wanted.push_back(RatioText(*tenths));
        std::string seen;
        std::vector<std::string> found;
        for (const std::string& line : Lines(part))
        {
            const std::string trimmed = Trimmed(line);
            if (trimmed.rfind(words.ratioRow, 0) != 0)
                continue;
            seen = trimmed;
            std::stringstream cells(trimmed.substr(words.ratioRow.size()));
            for (std::string cell; cells >> cell;)
                found.push_back(cell);
            break;
        }
        std::string joined;
        for (const std::string& w : wanted)
            joined += (joined.empty() ? "" : " ") + w;
        EXPECT_TRUE(!seen.empty() && found == wanted)
            << who << "\"" << words.overview << "\": the line \"" << words.ratioRow << " " << joined << "\" (this year, "
            << (m_file.HasPreviousYear() ? "last year" : "no previous year") << ") reads "
            << (seen.empty() ? std::string("nowhere") : "\"" + seen + "\"") << "; the part reads:\n" << part;
        EXPECT_NE(Flat(part).find(words.ratioNote), std::string::npos)
            << who << "\"" << words.overview << "\": no line \"" << words.ratioNote << "\" under the table; the part reads:\n" << part;
    }

    // The proposed appropriation in kronor: the free equity at the meeting's disposal, the
    // dividend (none typed: 0) and the rest carried forward, each line in its order.
    {
        const std::string part = Section(text, words.appropriation, kPartHeadings);
        const ExpectedRow* equityRow = m_expected.Row("Summa eget kapital");
        const ExpectedRow* resultRow = m_expected.Row("Årets resultat");
        ASSERT_TRUE(equityRow && resultRow) << "the expected figures have no equity or no result";
        Amount equity = 0, result = 0;
        ASSERT_TRUE(PrintedValue(equityRow->current, equity) && PrintedValue(resultRow->current, result));
        // The free equity: the balance sheet's less the restricted (share capital and reserve
        // funds, a non-profit's purpose-bound funds); of it the year's result, the rest retained.
        const Amount free = InUnits(equity * 100 + m_file.RestrictedEquity(), 1);
        struct Line
        {
            std::string label;
            bool sentence;
            Amount amount;
            // A dividend no one typed prints as zero.
            bool zeroShown = false;
            // A row of amounts that give nothing (no retained result yet) is left out.
            bool leftOutAtZero = false;
        };
        const bool company = !association;
        const std::string funds = company ? words.companyFunds : m_file.economicAssociation ? words.economicFunds : words.nonProfitFunds;
        // The English report names the units as its statements do: SEK, KSEK, MSEK; a K2
        // report in Swedish as well, but for millions (Mkr).
        const bool english = &words == &kEnglish;
        const std::string unit = !english && !m_k2              ? m_appropriationUnit
                                 : m_appropriationUnit == "kkr" ? "KSEK"
                                 : m_appropriationUnit == "Mkr" ? (english ? "MSEK" : "Mkr")
                                                                : "SEK";
        std::vector<Line> lines = {{funds + " (" + unit + "):", true, 0},
                                   {words.retained, false, free - result, false, true},
                                   {words.result, false, result},
                                   {words.total, false, free},
                                   {company ? words.companyProposal : words.associationProposal, true, 0}};
        if (m_file.form == 1)
            lines.push_back({company ? words.shareholdersDividend : words.membersDividend, false, 0, true});
        lines.push_back({words.carriedForward, false, free});
        lines.push_back({words.total, false, free});
        const std::vector<std::string> printed = Lines(part);
        size_t at = 0;
        std::string after = "\"" + words.appropriation + "\"";
        for (const Line& wanted : lines)
        {
            const std::string shown = wanted.sentence ? wanted.label : wanted.label + "  " + PrintedKronor(wanted.amount);
            size_t found = at;
            for (; found < printed.size(); ++found)
            {
                if (wanted.sentence)
                {
                    // A sentence may wrap onto the next lines.
                    std::string three;
                    for (size_t k = found; k < printed.size() && k < found + 3; ++k)
                        three += printed[k] + "\n";
                    if (Flat(three).find(wanted.label) != std::string::npos && !Trimmed(printed[found]).empty() &&
                        wanted.label.find(Flat(printed[found]).substr(0, 12)) != std::string::npos)
                        break;
                }
                else if (Trimmed(printed[found]).rfind(wanted.label, 0) == 0)
                    break;
            }
            if (found == printed.size() && wanted.leftOutAtZero && std::abs(wanted.amount) <= 1)
                continue;
            if (found == printed.size())
            {
                ADD_FAILURE() << who << "\"" << words.appropriation << "\": no line \"" << shown << "\" after " << after
                              << "; the part reads:\n" << part;
                break;
            }
            if (!wanted.sentence)
            {
                // Rounded to whole kronor each, the parts may be a krona off their sum.
                const auto amounts = RowAmounts(printed[found], wanted.label);
                const std::string trimmed = Trimmed(printed[found]);
                // Nothing typed prints the report's zero: "0", or the zero text "-" a setting gives.
                const bool shownAsZero = trimmed.size() > 2 && (trimmed.compare(trimmed.size() - 2, 2, " 0") == 0 ||
                                                                trimmed.compare(trimmed.size() - 2, 2, " -") == 0);
                EXPECT_TRUE(!amounts.empty() && std::abs(amounts.front().second.back() - wanted.amount) <= 1 &&
                            (!wanted.zeroShown || shownAsZero))
                    << who << "\"" << words.appropriation << "\": the line \"" << shown << "\" reads \"" << Trimmed(printed[found])
                    << "\"; the part reads:\n" << part;
            }
            after = "\"" + Trimmed(printed[found]) + "\"";
            at = found + 1;
        }
        // The contents list the part with its page.
        bool listed = false;
        for (const std::string& line : Lines(text))
        {
            const std::string trimmed = Trimmed(line);
            if (trimmed.rfind(words.appropriation, 0) != 0 || trimmed.size() == words.appropriation.size())
                continue;
            const std::string page = Trimmed(trimmed.substr(words.appropriation.size()));
            listed = listed || (!page.empty() && std::all_of(page.begin(), page.end(), [](unsigned char c) { return std::isdigit(c) || c == '-'; }));
        }
        EXPECT_TRUE(listed) << who << "the contents: no line \"" << words.appropriation << "  <page>\"";
    }

    // The notes: how the fixed assets are depreciated when the income statement has depreciation,
    // with a line a class of assets; the average number of employees (none typed: 0); a K2
    // report has no note of the cash and bank.
    {
        const std::string part = Section(text, words.notes, {"Underskrifter", "Signatures", "Fastställelseintyg", "Certificate of adoption"});
        const std::vector<std::string> printed = Lines(part);
        auto heading = [](const std::string& line, const std::string& name) {
            const std::string trimmed = Trimmed(line);
            if (trimmed == name)
                return true;
            static const std::regex numbered("^Not(e)? [0-9]+ (.*)$");
            std::smatch m;
            return std::regex_match(trimmed, m, numbered) && m[2] == name;
        };
        if (m_file.Sum(7800, 7899) != 0 || m_file.Sum(7800, 7899, true) != 0)
        {
            const size_t sentence = Flat(part).find(words.depreciation);
            EXPECT_NE(sentence, std::string::npos)
                << who << "the notes (the file has depreciation, 7800-7899): no line \"" << words.depreciation << "\"; the notes read:\n"
                << part;
            const std::regex classLine("^\\S.*\\s[1-9][0-9]* " + words.years + "$");
            const bool lines = std::any_of(printed.begin(), printed.end(),
                                           [&](const std::string& line) { return std::regex_match(Trimmed(line), classLine); });
            EXPECT_TRUE(lines) << who << "the notes (the file has depreciation, 7800-7899): no line \"<class of assets> <N> "
                               << words.years << "\"; the notes read:\n" << part;
        }
        size_t employees = 0;
        while (employees < printed.size() && !heading(printed[employees], words.employees))
            ++employees;
        if (employees == printed.size())
            ADD_FAILURE() << who << "the notes: no note \"" << words.employees << "\"; the notes read:\n" << part;
        else
        {
            // The note's lines down to the next note: a count of 0 for the years, the road typing none.
            bool zero = false;
            std::string note;
            for (size_t k = employees; k < printed.size() && (k == employees || Trimmed(printed[k]).rfind("Not", 0) != 0); ++k)
            {
                note += printed[k] + "\n";
                std::stringstream cells(printed[k]);
                for (std::string cell; cells >> cell;)
                    zero = zero || cell == "0";
            }
            EXPECT_TRUE(zero) << who << "the note \"" << words.employees << "\" shows no count 0 (no employees typed):\n" << note;
        }
        if (m_k2)
        {
            for (const std::string& line : printed)
            {
                EXPECT_FALSE(heading(line, words.cashNote)) << who << "the notes of a K2 report: a note \"" << words.cashNote
                                                            << "\": " << Trimmed(line);
            }
        }
    }
}

void MainRoad::OpenReportBasics()
{
    Menu("b", {"t", "aring"});
    REQUIRE_STEP(CProgram::WaitUntil([&] { return m_program->Dump().find("\nchild Start - Grunduppgifter årsredovisning\n") !=
                                                  std::string::npos; },
                                     90s),
                 "the annual report's basic-data page did not open");
}

void MainRoad::ChooseUnit(const std::string& unitText)
{
    // The unit's list as a user opens it: a click shows its entries (kr, SEK, kkr, Mkr), Home
    // goes to the first, the arrow keys down to the one wanted, Return takes it.
    const std::vector<std::string> entries = {"kr", "SEK", "kkr", "Mkr"};
    const long wanted = std::find(entries.begin(), entries.end(), unitText) - entries.begin();
    REQUIRE_STEP(Click(IDC_UNIT), "no unit list");
    std::this_thread::sleep_for(1s);
    m_desktop.Key("Home");
    for (long i = 0; i < wanted; ++i)
    {
        std::this_thread::sleep_for(200ms);
        m_desktop.Key("Down");
    }
    std::this_thread::sleep_for(200ms);
    m_desktop.Key("Return");
    CProgram::WaitUntil([&] { return Text(IDC_UNIT) == unitText; }, 10s);
    REQUIRE_STEP(Text(IDC_UNIT) == unitText, "the unit list shows \"" << Text(IDC_UNIT) << "\"");
    KeepShot();
    // Tab goes on from the list to the next field, the appropriation's unit.
    m_desktop.Key("Tab");
    EXPECT_TRUE(CProgram::WaitUntil([&] { return Focus() == IDC_APPROPRIATION_UNIT; }, 10s))
        << "Tab from the unit list went to " << Focus();
}

void MainRoad::MakeReport()
{
    const std::string& kTitle = m_title;
    Menu("b", {"aring", "aring"});
    // A closing without a report asks first how the report is to be made.
    auto askedHowToMake = [&] {
        for (const Window& w : m_program->Windows())
            if (w.input && w.title.rfind("Skapa årsredovisning", 0) == 0)
                return true;
        return false;
    };
    REQUIRE_STEP(CProgram::WaitUntil(askedHowToMake, 60s), "the page did not ask how the report is to be made");
    KeepShot("-how");
    m_desktop.Key("Return");
    // The standard documents are offered to choose from; a K2 report is made of its own
    // documents at once.
    auto reportShown = [&] {
        return TitleShown(kTitle) && m_program->Dump().find("\nchild Årsredovisning - Årsredovisning\n") != std::string::npos;
    };
    REQUIRE_STEP(CProgram::WaitUntil([&] { return !m_program->Running() || TitleShown("Skapa standarddokument") || reportShown(); }, 90s) &&
                     m_program->Running(),
                 "neither were the standard documents offered nor was the report made");
    if (TitleShown("Skapa standarddokument"))
    {
        KeepShot();
        REQUIRE_STEP(Click(9710), "no Skapa");
    }
    else
        std::printf("[ note ] %s: the report is made without the standard documents' choice\n", m_company.id.c_str());
    REQUIRE_STEP(WaitTitle(kTitle, 120s), "the report's page did not come back");
    REQUIRE_STEP(CProgram::WaitUntil([&] { return m_program->Dump().find("\nchild Årsredovisning - Årsredovisning\n") !=
                                                  std::string::npos; },
                                     60s),
                 "the annual report's page is not shown");
}

void MainRoad::ClosingControl(const std::string& keep, std::string& findings)
{
    m_desktop.Key("F11");
    REQUIRE_STEP(CProgram::WaitUntil([&] { return m_program->Dump().find("\nchild Avsluta - Bokslutskontroll") !=
                                                  std::string::npos; },
                                     90s),
                 "the closing control's page did not open");
    KeepShot();
    // The list is filled as the page opens: shown and answered, its rows are the findings;
    // one that stays empty for the wait has none.
    bool answered = false;
    const bool read = CProgram::WaitUntil(
        [&] {
            answered = m_program->Ask("rows 7904", findings) && !m_program->ControlRect(7904).Empty();
            return answered && !findings.empty();
        },
        30s);
    std::ofstream(m_shots + "/" + keep) << findings;
    REQUIRE_STEP(answered, "the closing control's findings could not be read");
    if (!read)
        std::printf("[ note ] %s: the closing control has no findings\n", m_company.id.c_str());
    std::printf("[ note ] %s: the closing control's findings:\n%s\n", m_company.id.c_str(), findings.c_str());
}

void MainRoad::CheckTranslated(const std::string& findings)
{
    std::string untranslated;
    std::stringstream lines(findings);
    for (std::string line; std::getline(lines, line);)
        if (line.find(kNoTranslation) != std::string::npos)
            untranslated += "\n    " + line;
    EXPECT_TRUE(untranslated.empty()) << m_company.id << ", English: the closing control finds \"" << kNoTranslation
                                      << "\":" << untranslated;
}

bool MainRoad::TakeGuideBox(const std::string& box)
{
    // A file without #KPTYP: the user answers the chart question with its default, BAS2013.
    if (m_file.chartType.empty() && !m_chartAsked && box == kChartQuestion)
        return m_chartAsked = true;
    // A file without #ORGNR is told so, and the user goes on with the number typed. The file's
    // own number, written otherwise than the guide writes it, is no other number: the warning is
    // a fault, and the user goes on to see what else the closing shows.
    if (!m_noOrgNoWarned && m_file.orgNo.empty() && box.rfind(kNoOrgNo, 0) == 0)
        return m_noOrgNoWarned = true;
    if (!m_otherOrgNoWarned && box.rfind(kOtherOrgNo, 0) == 0)
    {
        ADD_FAILURE() << m_company.id << ": the guide warns of another organisation number, but the file's \""
                      << m_file.orgNo << "\" is the number typed, " << m_orgNo;
        return m_otherOrgNoWarned = true;
    }
    // A number that fails its check is named; the user goes on with it.
    std::string digits;
    for (char c : m_typedOrgNo)
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits += c;
    if (!OrgNoValid(m_typedOrgNo) && !m_invalidOrgNoWarned &&
        (box.find(m_orgNo) != std::string::npos || box.find(digits) != std::string::npos))
        return m_invalidOrgNoWarned = true;
    return false;
}

void MainRoad::TestBody()
{
    ASSERT_TRUE(m_desktopReady) << m_desktopError;
    m_file = ReadCompanyFile(ReadFile(m_company.sie));
    m_expected = ReadExpectedFigures(ReadFile(m_company.expected));
    ASSERT_FALSE(m_file.name.empty() || m_file.yearStart.empty()) << m_company.sie << " has no #FNAMN or #RAR 0";
    ASSERT_FALSE(m_expected.rows.empty()) << m_company.expected << " holds no rows";
    ASSERT_TRUE(OrgNoValid(kOwnOrgNo) && !OrgNoValid("556677-8898") && !OrgNoValid("000000-0000") &&
                OrgNoAsShown("5565890125") == "556589-0125" && OrgNoAsShown("165565890125") == "16556589-0125");
    ASSERT_TRUE(BasNumber(2099) == 2099 && BasNumber(20990) == 2099 && BasNumber(301101) == 3011 &&
                BasNumber(999) == 999);
    // The equity/assets ratio's sums from the file's balances agree with the expected figures,
    // which were made from the same file by other means.
    for (const auto& [name, member] : std::vector<std::pair<std::string, Amount EquityRatioParts::*>>{
             {"Summa eget kapital", &EquityRatioParts::equity},
             {"Obeskattade reserver", &EquityRatioParts::reserves},
             {"Summa tillgångar", &EquityRatioParts::assets}})
        if (const ExpectedRow* row = m_expected.Row(name))
            for (bool previous : {false, true})
            {
                Amount kronor = 0;
                if ((previous && !row->HasPrevious()) || !PrintedValue(previous ? row->previous : row->current, kronor))
                    continue;
                const Amount computed = InUnits(EquityRatioSums(m_file, previous).*member, 1);
                EXPECT_LE(std::abs(computed - kronor), 1) << m_company.id << ": the ratio's " << name << (previous ? " of last year" : "")
                                                          << " from the file's balances is " << computed << ", the expected figures' " << kronor;
            }
    m_typedOrgNo = m_file.orgNo.empty() ? kOwnOrgNo : m_file.orgNo;
    m_orgNo = OrgNoAsShown(m_typedOrgNo);
    m_name = m_file.name;
    if (m_file.orgNo.empty())
        std::printf("[ note ] %s: the file names no organisation number; the road types %s\n", m_company.id.c_str(), kOwnOrgNo.c_str());
    else if (!OrgNoValid(m_file.orgNo))
        std::printf("[ note ] %s: the file's organisation number %s fails its check\n", m_company.id.c_str(), m_file.orgNo.c_str());
    const std::string closingName = m_file.yearEnd.substr(0, 4);
    const std::string& kTitle = m_title;
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::string> expectedBoxes;
    std::string box;

    Step("first start: the welcome dialog");
    ASSERT_TRUE(StartProgram("first.log"));
    REQUIRE_STEP(WaitTitle("Tovra Ardeno Välkommen", 120s), "the welcome dialog did not take the input");
    Step("first start: the signature");
    REQUIRE_STEP(Click(2844), "no signature field");
    m_desktop.Type("BJ");
    REQUIRE_STEP(CProgram::WaitUntil([&] { return Text(2844) == "BJ"; }, 20s), "the signature field shows \"" << Text(2844) << "\"");
    KeepShot();
    // "Ny ..." checks and keeps the signature and starts the guide; the user thinks better of it
    // and cancels the guide, which leaves nothing behind.
    REQUIRE_STEP(Click(1618), "no Ny ...");
    REQUIRE_STEP(WaitTitle("Nytt Bokslut - Välj företag"), "the guide did not start from the welcome dialog");

    Step("guide: cancelled at once");
    {
        REQUIRE_STEP(Click(2), "no Avbryt in the guide");
        // Nothing is made yet, so nothing is asked; the guide started from the welcome dialog
        // hands over to "Öppna bokslut", which the user cancels too.
        REQUIRE_STEP(WaitTitle("Öppna bokslut"), "the open dialog did not follow the cancelled guide");
        KeepShot();
        REQUIRE_STEP(Text(2844) == "BJ", "the open dialog's signature shows \"" << Text(2844) << "\"");
        REQUIRE_STEP(Click(2), "no Avbryt in the open dialog");
        REQUIRE_STEP(WaitTitle(kAppTitle), "the main window did not take the input after the open dialog");
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_home))
            REQUIRE_STEP(entry.path().filename().string().rfind("~tmp", 0) != 0,
                         "the cancelled guide left " << entry.path().string());
    }

    Step("Arkiv > Nytt bokslut...");
    Menu("a", {"n"});
    REQUIRE_STEP(WaitTitle("Nytt Bokslut - Välj företag"), "the guide's company page did not come");
    KeepShot();

    Step("guide: the new company");
    // The organisation number takes the focus; Tab goes on to the company's name and its form.
    m_desktop.Type(m_typedOrgNo);
    m_desktop.Key("Tab");
    REQUIRE_STEP(CProgram::WaitUntil([&] { return Focus() == 1697; }, 10s), "Tab took the focus to " << Focus());
    m_desktop.Type(m_file.name);
    // The form's drop-down list: Tab reaches it, the arrow keys go down the forms (an empty
    // entry, then the four) until it shows the file's. Each key is waited for, so that none
    // goes past the form; a key that moves nothing is the list's end.
    m_desktop.Key("Tab");
    REQUIRE_STEP(CProgram::WaitUntil([&] { return Focus() == 2502; }, 10s), "Tab took the focus to " << Focus());
    const std::string form = m_file.FormName();
    for (int i = 0; i < 8 && Text(2502) != form; ++i)
    {
        const std::string shown = Text(2502);
        m_desktop.Key("Down");
        if (!CProgram::WaitUntil([&] { return Text(2502) != shown; }, 10s))
            break;
    }
    REQUIRE_STEP(Text(1264) == m_orgNo, "Org. nr shows \"" << Text(1264) << "\", typed \"" << m_typedOrgNo << "\"");
    // A name the program's code page cannot hold is taken as the field shows it.
    m_name = Text(1697);
    if (FitsCp1252(m_file.name))
        REQUIRE_STEP(m_name == m_file.name, "Företag shows \"" << m_name << "\"");
    else
    {
        REQUIRE_STEP(!m_name.empty(), "Företag shows nothing of \"" << m_file.name << "\"");
        std::printf("[ note ] %s: the name \"%s\" shows as \"%s\"\n", m_company.id.c_str(), m_file.name.c_str(), m_name.c_str());
    }
    REQUIRE_STEP(Text(2502) == form, "Företagsform shows \"" << Text(2502) << "\", the file's #FTYP is form " << m_file.form
                                                               << " \"" << form << "\"");
    m_title = m_name + " " + m_file.yearStart + "-" + m_file.yearEnd + " " + m_orgNo;
    KeepShot();
    size_t boxesSeen = m_program->MessageBoxes().size();
    REQUIRE_STEP(Click(1000), "no Nästa");
    // A number that fails its check is warned of here or when the file is read.
    REQUIRE_STEP(CProgram::WaitUntil([&] { return m_program->MessageBoxes().size() > boxesSeen || TitleShown("Nytt Bokslut - steg 1: Grunduppgifter"); }, 90s),
                 "neither step 1 nor a message came");
    while (m_program->MessageBoxes().size() > boxesSeen)
    {
        REQUIRE_STEP(WaitMessageBox(boxesSeen, box), "the message did not show");
        ++boxesSeen;
        KeepShot("-message");
        REQUIRE_STEP(TakeGuideBox(box), "the company's page says \"" << box << "\"");
        expectedBoxes.push_back(box);
        m_desktop.Key("Return");
        REQUIRE_STEP(CProgram::WaitUntil([&] { return m_program->MessageBoxes().size() > boxesSeen || TitleShown("Nytt Bokslut - steg 1: Grunduppgifter"); }, 90s),
                     "neither step 1 nor a message came");
    }

    Step("guide step 1: the closing's name and fiscal years");
    REQUIRE_STEP(WaitTitle("Nytt Bokslut - steg 1: Grunduppgifter"), "step 1 did not come");
    REQUIRE_STEP(Click(1697), "no name field");
    m_desktop.Key("End");
    m_desktop.Key("shift+Home");
    m_desktop.Type(closingName);
    REQUIRE_STEP(Click(1959), "no first day");
    m_desktop.Key("End");
    m_desktop.Key("shift+Home");
    m_desktop.Type(m_file.yearStart);
    REQUIRE_STEP(Click(1968), "no last day");
    m_desktop.Key("End");
    m_desktop.Key("shift+Home");
    m_desktop.Type(m_file.yearEnd);
    REQUIRE_STEP(Click(1697), "no name field");
    // The previous year the guide proposes is the file's. Before the file is read the guide
    // cannot know a first fiscal year, which drops the proposal once the file names none: the
    // printouts show one year then.
    if (m_file.HasPreviousYear())
    {
        EXPECT_TRUE(CProgram::WaitUntil(
            [&] { return Text(1972) == m_file.previousStart && Text(1304) == m_file.previousEnd; }, 20s))
            << m_company.id << ": the previous year shows \"" << Text(1972) << "\" - \"" << Text(1304)
            << "\", the file's is \"" << m_file.previousStart << "\" - \"" << m_file.previousEnd << "\"";
    }
    REQUIRE_STEP(Text(1697) == closingName, "the closing's name shows \"" << Text(1697) << "\"");
    KeepShot();
    REQUIRE_STEP(Click(1000), "no Nästa");

    Step("guide step 2: from a SIE file");
    REQUIRE_STEP(WaitTitle("Nytt Bokslut - steg 2: Kontoplan enligt bokföringen"), "step 2 did not come");
    REQUIRE_STEP(Click(2608), "no SIE choice");
    REQUIRE_STEP(Click(1000), "no Nästa");

    Step("guide step 3: the SIE file's folder");
    REQUIRE_STEP(WaitTitle("Nytt Bokslut - steg 3: Välj SIE-fil"), "step 3 did not come");
    REQUIRE_STEP(Click(1843), "no Bläddra");
    // The desktop's folder chooser: its location field takes the folder as typed.
    std::this_thread::sleep_for(3s);
    m_desktop.Key("ctrl+l");
    m_desktop.Type(m_home + "/SIE-filer/");
    m_desktop.Key("Return");
    REQUIRE_STEP(CProgram::WaitUntil([&] { return Text(2097) == m_home + "/SIE-filer/"; }, 60s),
                 "the folder shows \"" << Text(2097) << "\"");

    Step("guide step 3: the file in the list");
    std::string rows;
    REQUIRE_STEP(CProgram::WaitUntil(
                     [&] {
                         m_program->Ask("rows 9714", rows);
                         return rows.find(m_company.id + ".se") != std::string::npos;
                     },
                     60s),
                 "the list holds no row of the file: " << rows);
    {
        // The row must be where the list shows it: inside the list, below its header.
        std::stringstream row(rows);
        int index = 0;
        Rect r;
        int selected = 0;
        row >> index >> r.x >> r.y >> r.width >> r.height >> selected;
        const Rect list = m_program->ControlRect(9714);
        const Rect header = m_program->ControlRect(2096);
        REQUIRE_STEP(!r.Empty() && r.y >= list.y && r.y + r.height <= list.y + list.height && r.y >= header.y + header.height,
                     "the file's row lies outside the list's view: row " << r.x << "," << r.y << " " << r.width << "x"
                                                                        << r.height << ", list at " << list.y);
        KeepShot();
        m_desktop.Click(r.x + 40, r.CenterY());
    }
    REQUIRE_STEP(CProgram::WaitUntil([&] { return m_program->ControlRect(1000).enabled; }, 30s),
                 "Nästa stays disabled with the file chosen");
    boxesSeen = m_program->MessageBoxes().size();
    REQUIRE_STEP(Click(1000), "no Nästa");

    Step("guide: the file is read");
    {
        // A file whose #IB 0 differs from its #UB -1 is warned of, naming the accounts, before
        // the count of what was read.
        const std::string read = "Saldon och " + std::to_string(m_file.vouchers) + " verifikationer är inlästa.";
        bool warned = false;
        for (;;)
        {
            REQUIRE_STEP(WaitMessageBox(boxesSeen, box, 180s), "no message after the read");
            ++boxesSeen;
            expectedBoxes.push_back(box);
            KeepShot();
            m_desktop.Key("Return");
            if (box == read)
                break;
            if (TakeGuideBox(box))
                continue;
            REQUIRE_STEP(!m_file.differingOpening.empty() && !warned && box.rfind("Varning:", 0) == 0,
                         "the read says \"" << box << "\"");
            warned = true;
            for (int account : m_file.differingOpening)
                EXPECT_NE(box.find(std::to_string(account)), std::string::npos)
                    << "the warning does not name " << account << ": " << box;
        }
        EXPECT_EQ(warned, !m_file.differingOpening.empty()) << "the read's warning";
        EXPECT_EQ(m_chartAsked, m_file.chartType.empty()) << "the chart question of a file "
                                                           << (m_file.chartType.empty() ? "without #KPTYP" : "with #KPTYP " + m_file.chartType);
        if (m_file.orgNo.empty())
        {
            EXPECT_TRUE(m_noOrgNoWarned) << "no warning that the file names no organisation number";
        }
        EXPECT_EQ(m_invalidOrgNoWarned, !OrgNoValid(m_typedOrgNo)) << "the warning of a number that fails its check: " << m_typedOrgNo;
    }

    Step("guide step 4: the chart");
    REQUIRE_STEP(WaitTitle("Nytt Bokslut - steg 4: Kontrollera kontoplan"), "step 4 did not come");
    REQUIRE_STEP(Click(1000), "no Nästa");
    Step("guide step 5: Slutför");
    {
        // Accounts with balances and no base account open the mapping table over the step; the
        // user looks, keeps the proposals and, asked at Slutför, goes on: the statements then
        // show what is left out.
        auto mappingShown = [&] {
            for (const Window& w : m_program->Windows())
                if (w.input && w.title.rfind("Kopplingstabell: ", 0) == 0)
                    return true;
            return false;
        };
        REQUIRE_STEP(CProgram::WaitUntil([&] { return !m_program->Running() || mappingShown() || TitleShown("Nytt Bokslut - steg 5: Kopplingstabell"); }, 90s),
                     "step 5 did not come");
        if (mappingShown())
        {
            std::printf("[ note ] %s: the guide shows the mapping table: accounts have no base account\n", m_company.id.c_str());
            std::this_thread::sleep_for(1s);
            KeepShot("-mapping-table");
            REQUIRE_STEP(Click(1000), "no Spara in the mapping table");
        }
        REQUIRE_STEP(WaitTitle("Nytt Bokslut - steg 5: Kopplingstabell"), "step 5 did not come");
        KeepShot();
        boxesSeen = m_program->MessageBoxes().size();
        REQUIRE_STEP(Click(1000), "no Slutför");
        REQUIRE_STEP(CProgram::WaitUntil([&] { return m_program->MessageBoxes().size() > boxesSeen || TitleShown(kTitle) || !m_program->Running(); }, 180s),
                     "neither the closing nor a message came after Slutför");
        // Accounts of the statements without a base account are asked about; class 9 accounts
        // with balances are then named, as information.
        bool unlinkedAsked = false;
        while (m_program->MessageBoxes().size() > boxesSeen)
        {
            REQUIRE_STEP(WaitMessageBox(boxesSeen, box), "the message did not show");
            ++boxesSeen;
            KeepShot("-message");
            expectedBoxes.push_back(box);
            std::printf("[ note ] %s: Slutför says: %s\n", m_company.id.c_str(), box.c_str());
            if (box.rfind(kClass9Outside, 0) == 0)
            {
                // One OK.
                m_desktop.Key("Return");
                break;
            }
            REQUIRE_STEP(box == kUnlinked && !unlinkedAsked, "Slutför says \"" << box << "\"");
            unlinkedAsked = true;
            // "&Ja" goes on; the default is Nej.
            REQUIRE_STEP(Click(kMessageBoxFirstButton), "no Ja");
            REQUIRE_STEP(CProgram::WaitUntil([&] { return m_program->MessageBoxes().size() > boxesSeen || TitleShown(kTitle) || !m_program->Running(); }, 180s),
                         "neither the closing nor a message came after Ja");
        }
    }

    Step("the closing opens in the same process");
    REQUIRE_STEP(WaitTitle(kTitle, 180s), "the closing did not open; the program "
                                              << (m_program->Running() ? "runs" : "has ended"));
    KeepShot();

    Step("Arbeta med > Start > Kontoplan och saldon: the balances");
    Menu("b", {"t", "k"});
    REQUIRE_STEP(CProgram::WaitUntil([&] { return m_program->Dump().find("\nchild Start - Kontoplan och saldon\n") !=
                                                  std::string::npos; },
                                     90s),
                 "the account page did not open");
    KeepShot();
    {
        // Each year's balances from its own records: #UB and #RES of year 0 and of year -1.
        const auto accounts = ProgramAccounts();
        for (const auto& [number, balances] : m_file.accounts)
        {
            auto found = accounts.find(number);
            REQUIRE_STEP(found != accounts.end(), "the closing has no account " << number);
            EXPECT_EQ(found->second.first, balances.closing) << m_company.id << ": closing balance of " << number;
            EXPECT_EQ(found->second.second, balances.previous) << m_company.id << ": previous year's balance of " << number;
        }
    }

    Step("Arbeta med > Start > Grunduppgifter: the guide's company");
    Menu("b", {"t", "g"});
    REQUIRE_STEP(CProgram::WaitUntil([&] { return m_program->Dump().find("\nchild Start - Grunduppgifter\n") !=
                                                  std::string::npos; },
                                     90s),
                 "the basic-data page did not open");
    KeepShot();
    REQUIRE_STEP(Text(2654) == m_name, "Företag shows \"" << Text(2654) << "\"");
    REQUIRE_STEP(Text(8116) == form, "Företagsform shows \"" << Text(8116) << "\", the guide's was \"" << form << "\"");
    REQUIRE_STEP(Text(1264) == m_orgNo, "Orgnr shows \"" << Text(1264) << "\"");

    Step("Arbeta med > Årsredovisning > Årsredovisning: the report is made");
    MakeReport();
    if (HasFatalFailure())
        return;
    {
        // The page's text boxes lie inside the main window.
        Rect main;
        for (const Window& w : m_program->Windows())
            if (w.title == kTitle)
                main = w.rect;
        KeepShot();
        for (int id : {kReportTextBox1, kReportTextBox2})
        {
            const Rect box = m_program->ControlRect(id);
            EXPECT_TRUE(box.Empty() || box.x + box.width <= main.x + main.width)
                << "the report page's text box " << id << " ends at " << box.x + box.width << ", the window at "
                << main.x + main.width;
        }
    }

    Step("Arbeta med > Bokslut > Bokslutstransaktioner: Boka årets resultat");
    // What the file's records say the booking meets: a result already booked through 8999 (the
    // income statement's accounts then sum to 0), or a chart that lacks 8999 or the form's result
    // account (2099, 2069, or the first owner's 2019), which the proposal takes from the base
    // chart after one question.
    const bool alreadyBooked = m_file.Sum(3000, 8999) == 0 && m_file.HasAccount(8999) && m_file.Sum(8999, 8999) != 0;
    const int resultAccount = m_file.ResultAccount();
    std::string missing;
    for (const auto& [number, name] : std::vector<std::pair<int, std::string>>{{8999, "Årets resultat"}, {resultAccount, "Årets resultat"}})
        if (!m_file.HasAccount(number))
            missing += (missing.empty() ? "" : "\n") + std::to_string(number) + " " + name;
    Menu("b", {"b", "t"});
    REQUIRE_STEP(!m_program->WaitForControl(33140, 90s).Empty(), "the closing transactions' page did not open");
    boxesSeen = m_program->MessageBoxes().size();
    REQUIRE_STEP(Click(33140), "no Boka årets resultat");
    if (alreadyBooked)
    {
        REQUIRE_STEP(WaitMessageBox(boxesSeen, box), "no message that the result is booked");
        KeepShot();
        REQUIRE_STEP(box == kAlreadyBooked, "Boka årets resultat says \"" << box << "\"");
        expectedBoxes.push_back(box);
        m_desktop.Key("Return");
        REQUIRE_STEP(WaitTitle(kTitle), "the main window did not come back");
    }
    else
    {
        if (!missing.empty())
        {
            const std::string question =
                "Följande konton finns inte i kontoplanen och läggs till från baskontoplanen:\n\n" + missing + "\n\nVill du fortsätta?";
            REQUIRE_STEP(WaitMessageBox(boxesSeen, box), "no question of the accounts the chart lacks");
            KeepShot("-question");
            REQUIRE_STEP(box == question, "Boka årets resultat asks \"" << box << "\"");
            expectedBoxes.push_back(box);
            // "&Ja" is the default.
            m_desktop.Key("Return");
        }
        REQUIRE_STEP(WaitTitle("Bokslutstransaktion"), "the result's transaction did not come");
        KeepShot();
        // Whole on the screen and over the main window, its buttons within reach.
        const Rect dialog = m_program->ControlRect(0);
        const Rect save = m_program->ControlRect(1618);
        REQUIRE_STEP(dialog.x >= 0 && dialog.y >= 0 && dialog.x + dialog.width <= 1280 && dialog.y + dialog.height <= 1024,
                     "the dialog lies at " << dialog.x << "," << dialog.y << " " << dialog.width << "x" << dialog.height);
        REQUIRE_STEP(!save.Empty() && save.y + save.height <= dialog.y + dialog.height,
                     "Spara is cut off: at " << save.y << ", the dialog ends at " << dialog.y + dialog.height);
        Rect main;
        for (const Window& w : m_program->Windows())
            if (w.title == kTitle)
                main = w.rect;
        REQUIRE_STEP(std::abs(dialog.CenterX() - main.CenterX()) < 60 && std::abs(dialog.CenterY() - main.CenterY()) < 60,
                     "the dialog is not centred over the main window");
        REQUIRE_STEP(Click(1618), "no Spara");
        REQUIRE_STEP(WaitTitle(kTitle), "the page did not come back after Spara");
        REQUIRE_STEP(CProgram::WaitUntil(
                         [&] {
                             m_program->Ask("rows 9714", rows);
                             // On the screen, not under the list's header.
                             std::stringstream lines(rows);
                             for (std::string line; std::getline(lines, line);)
                             {
                                 Rect r;
                                 int index = 0;
                                 std::stringstream(line) >> index >> r.x >> r.y >> r.width >> r.height;
                                 if (line.find("Årets resultat") != std::string::npos && !r.Empty())
                                     return true;
                             }
                             return false;
                         },
                         30s),
                     "the transactions' list does not show the booked result: " << rows);
        KeepShot();
        // The booking's accounts stand in the chart now, and the result is booked.
        // An account of the BAS number counts, whatever digits follow its first four.
        const auto accounts = ProgramAccounts();
        for (int number : {8999, resultAccount})
            EXPECT_TRUE(std::any_of(accounts.begin(), accounts.end(),
                                    [number](const auto& account) { return BasNumber(account.first) == number; }))
                << m_company.id << ": the chart has no " << number << " after the booking";
    }

    // ---- The board, the auditor and the signing: typed where a user types them ----------------
    // On "Grunduppgifter årsredovisning" each person through "Ny" and the dialog "Styrelse och
    // kontakter"; in the report editor the place and dates on the pages of "Underskrifter" and
    // "Fastställelseintyg" (a K2 annual closing's forms).
    SigningValues signing = SigningValuesFor(m_file);
    if (signing.typed)
    {
        Step("Arbeta med > Start > Grunduppgifter årsredovisning: the board and the auditor");
        Menu("b", {"t", "aring"});
        REQUIRE_STEP(CProgram::WaitUntil([&] { return m_program->Dump().find("\nchild Start - Grunduppgifter årsredovisning\n") !=
                                                      std::string::npos; },
                                         90s),
                     "the annual report's basic-data page did not open");
        const bool k2 = m_program->WaitForControl(8154).checked;
        for (const SigningPerson& person : signing.people)
        {
            REQUIRE_STEP(Click(1618), "no Ny");
            REQUIRE_STEP(WaitTitle("Styrelse och kontakter"), "the contact's dialog did not come");
            REQUIRE_STEP(Click(8134), "no Förnamn");
            m_desktop.Type(person.first);
            REQUIRE_STEP(Click(8135), "no Efternamn");
            m_desktop.Type(person.last);
            if (person.managingDirector)
            {
                REQUIRE_STEP(Click(2029), "no VD");
                EXPECT_TRUE(CProgram::WaitUntil([&] { return m_program->ControlRect(2029).checked; }, 10s))
                    << "VD is not ticked for " << person.first;
            }
            // The role's list as a user opens it: a click, Home, the arrow keys down, Return.
            REQUIRE_STEP(Click(2502), "no Roll i styrelse");
            std::this_thread::sleep_for(1s);
            m_desktop.Key("Home");
            for (int i = 0; i < person.roleIndex; ++i)
            {
                std::this_thread::sleep_for(200ms);
                m_desktop.Key("Down");
            }
            std::this_thread::sleep_for(200ms);
            m_desktop.Key("Return");
            CProgram::WaitUntil([&] { return Text(2502) == person.boardRole; }, 10s);
            REQUIRE_STEP(Text(2502) == person.boardRole, "the role list shows \"" << Text(2502) << "\"");
            REQUIRE_STEP(Text(8134) == person.first && Text(8135) == person.last,
                         "the dialog shows \"" << Text(8134) << " " << Text(8135) << "\"");
            KeepShot("-" + person.first);
            REQUIRE_STEP(Click(1000), "no OK");
            REQUIRE_STEP(WaitTitle(kTitle), "the page did not come back after OK");
        }
        KeepShot();

        // The editor's document list: a click in it, then the arrow keys to the document, whose
        // title the heading's field shows.
        auto goToDocument = [&](const std::string& title) {
            if (!Click(9724))
                return false;
            std::this_thread::sleep_for(500ms);
            for (const char* key : {"Down", "Up"})
                for (int i = 0; i < 60 && Text(9725) != title; ++i)
                {
                    m_desktop.Key(key);
                    std::this_thread::sleep_for(250ms);
                }
            return CProgram::WaitUntil([&] { return Text(9725) == title; }, 10s);
        };
        // A field typed as a user types it: a click, the old text selected, the new one, Tab on.
        auto typeField = [&](int id, const std::string& text) {
            if (!Click(id))
                return false;
            m_desktop.Key("ctrl+a");
            m_desktop.Type(text);
            m_desktop.Key("Tab");
            return CProgram::WaitUntil([&] { return Text(id) == text; }, 10s);
        };
        Step("Arbeta med > Årsredovisning > Årsredovisning: Underskrifter");
        Menu("b", {"aring", "aring"});
        REQUIRE_STEP(CProgram::WaitUntil([&] { return m_program->Dump().find("\nchild Årsredovisning - Årsredovisning\n") !=
                                                      std::string::npos; },
                                         60s),
                     "the annual report's page is not shown");
        REQUIRE_STEP(goToDocument("Underskrifter"), "the document list did not reach Underskrifter: \"" << Text(9725) << "\"");
        // Without the K2 forms the document is its table, the element names on the left and the
        // values on the right half, one row of 17 pixels under the other below the header row: a
        // click on each row's value and the value typed; a click on the first row's name at the
        // end keeps the last one typed.
        auto typeTableValues = [&](const std::vector<std::string>& values) {
            const Rect grid = m_program->WaitForControl(9829);
            if (grid.Empty())
                return false;
            constexpr int kFirstRow = 25, kRowHeight = 17;
            for (size_t i = 0; i < values.size(); ++i)
            {
                m_desktop.Click(grid.x + grid.width * 3 / 4, grid.y + kFirstRow + static_cast<int>(i) * kRowHeight);
                std::this_thread::sleep_for(400ms);
                m_desktop.Type(values[i]);
                std::this_thread::sleep_for(300ms);
            }
            m_desktop.Click(grid.x + grid.width / 4, grid.y + kFirstRow);
            std::this_thread::sleep_for(500ms);
            return true;
        };
        const bool forms = k2 && !m_program->WaitForControl(1020, 20s).Empty();
        if (!forms)
        {
            // The rows of "Underskrifter": the place, the date, the audit report's date.
            REQUIRE_STEP(typeTableValues({signing.place, signing.signingDate, signing.auditDate}),
                         "no table of Underskrifter");
            KeepShot();
            Step("Arbeta med > Årsredovisning > Årsredovisning: Fastställelseintyg");
            REQUIRE_STEP(goToDocument("Fastställelseintyg"),
                         "the document list did not reach Fastställelseintyg: \"" << Text(9725) << "\"");
            // The rows of "Fastställelseintyg": the meeting's date, the place, the date.
            REQUIRE_STEP(typeTableValues({signing.meetingDate, signing.place, signing.meetingDate}),
                         "no table of Fastställelseintyg");
        }
        else
        {
            REQUIRE_STEP(typeField(1020, signing.place), "Ort shows \"" << Text(1020) << "\"");
            REQUIRE_STEP(typeField(1022, signing.signingDate), "Datum shows \"" << Text(1022) << "\"");
            REQUIRE_STEP(typeField(1023, signing.auditDate), "the audit report's Datum shows \"" << Text(1023) << "\"");
            KeepShot();

            Step("Arbeta med > Årsredovisning > Årsredovisning: Fastställelseintyg");
            REQUIRE_STEP(goToDocument("Fastställelseintyg"),
                         "the document list did not reach Fastställelseintyg: \"" << Text(9725) << "\"");
            REQUIRE_STEP(!m_program->WaitForControl(1050, 20s).Empty(), "the certificate's page did not come");
            REQUIRE_STEP(typeField(1050, signing.meetingDate), "Stämmans datum shows \"" << Text(1050) << "\"");
            REQUIRE_STEP(typeField(1020, signing.place), "Ort shows \"" << Text(1020) << "\"");
            REQUIRE_STEP(typeField(1022, signing.meetingDate), "Datum shows \"" << Text(1022) << "\"");
        }
        KeepShot();
        // The menu's keys reach the menu from the heading's field (the document list keeps the
        // keys a user types for itself).
        REQUIRE_STEP(Click(9725), "no Rubrik");
    }

    Step("Arbeta med > Start > Grunduppgifter årsredovisning: Styrelsens säte");
    OpenReportBasics();
    if (HasFatalFailure())
        return;
    REQUIRE_STEP(Click(IDC_BOARD_SEAT), "no Styrelsens säte");
    m_desktop.Key("End");
    m_desktop.Key("shift+Home");
    m_desktop.Type(kSeat);
    REQUIRE_STEP(CProgram::WaitUntil([&] { return Text(IDC_BOARD_SEAT) == kSeat; }, 20s),
                 "Styrelsens säte shows \"" << Text(IDC_BOARD_SEAT) << "\"");
    // Tab leaves the field, as a user goes on.
    m_desktop.Key("Tab");
    KeepShot();
    // What the report's words follow: the rule set and the appropriation's unit as the page shows them.
    m_k2 = m_program->ControlRect(IDC_RULES_K2).checked;
    m_appropriationUnit = Text(IDC_APPROPRIATION_UNIT);
    std::printf("[ note ] %s: rule set %s, the appropriation in \"%s\"\n", m_company.id.c_str(), m_k2 ? "K2" : "not K2",
                m_appropriationUnit.c_str());

    Step("Utskriftscentral (Ctrl+Skift+P): the annual report to PDF");
    const std::string pdf = m_home + "/" + m_company.id + " " + closingName + ".pdf";
    PrintAnnualReport(pdf, true);
    if (HasFatalFailure())
        return;

    Step("the printed statements' figures");
    {
        KeepPrintout(pdf, "kr");
        const std::string text = PdfText(pdf);
        CheckStatementFigures(text, "kr", 1);
        // The statements and the notes each begin a sheet: their title comes first after the page
        // header (the company's name and number).
        std::vector<std::vector<std::string>> sheets(1);
        for (char c : text)
        {
            if (c == '\f')
                sheets.emplace_back();
            else if (c == '\n' || sheets.back().empty())
                sheets.back().emplace_back(c == '\n' ? "" : std::string(1, c));
            else
                sheets.back().back() += c;
        }
        for (const std::string title : {"Resultaträkning", "Balansräkning", "Noter"})
        {
            int firstLine = -1;
            for (const auto& sheet : sheets)
            {
                int shown = 0;
                for (const std::string& line : sheet)
                {
                    const size_t start = line.find_first_not_of(' ');
                    if (start == std::string::npos)
                        continue;
                    ++shown;
                    const size_t end = line.find_last_not_of(' ');
                    if (line.substr(start, end - start + 1) == title)
                    {
                        firstLine = shown;
                        break;
                    }
                }
                if (firstLine > 0)
                    break;
            }
            EXPECT_TRUE(firstLine > 0 && firstLine <= 3) << title << " is line " << firstLine << " of its sheet";
        }
    }

    Step("the annual report's own figures");
    CheckReportTables(PdfText(pdf), "kr", 1);

    Step("the report's words for the company's form");
    CheckFormWords(PdfText(pdf));

    Step("the signatures and the certificate of adoption");
    CheckSigning(PdfText(pdf), signing, false, m_company.id);

    Step("the report's parts in Swedish");
    CheckReportParts(PdfText(pdf), kSwedish);

    for (const auto& [unitText, unit] : std::vector<std::pair<std::string, Amount>>{{"kkr", 1000}, {"Mkr", 1000000}})
    {
        Step("Arbeta med > Start > Grunduppgifter årsredovisning: Belopp i " + unitText);
        OpenReportBasics();
        if (HasFatalFailure())
            return;
        ChooseUnit(unitText);
        if (HasFatalFailure())
            return;

        Step("Arkiv > Utskriftscentral...: the annual report in " + unitText);
        const std::string scaled = m_home + "/" + m_company.id + " " + closingName + " " + unitText + ".pdf";
        PrintAnnualReport(scaled, false);
        if (HasFatalFailure())
            return;
        KeepPrintout(scaled, unitText);

        Step("the statements' and the report's figures in " + unitText);
        const std::string text = PdfText(scaled);
        CheckStatementFigures(text, unitText, unit);
        CheckReportTables(text, unitText, unit);
    }

    // The English report in kronor, ticked where the user asks for it; the closing control and
    // the lock then see the closing with English ticked.
    Step("Grunduppgifter årsredovisning: Belopp i kr, Engelsk årsredovisning");
    OpenReportBasics();
    if (HasFatalFailure())
        return;
    ChooseUnit("kr");
    if (HasFatalFailure())
        return;
    {
        const Rect english = m_program->WaitForControl(IDC_ENGLISH);
        REQUIRE_STEP(!english.Empty(), "no Engelsk årsredovisning");
        REQUIRE_STEP(!english.checked, "Engelsk årsredovisning is ticked before the user ticks it");
        m_desktop.Click(english.x + 8, english.CenterY());
        REQUIRE_STEP(CProgram::WaitUntil([&] { return m_program->ControlRect(IDC_ENGLISH).checked; }, 20s),
                     "Engelsk årsredovisning is not ticked");
        KeepShot();
    }

    Step("Arkiv > Utskriftscentral...: the annual report in English");
    const std::string english = m_home + "/" + m_company.id + " " + closingName + " English.pdf";
    PrintAnnualReport(english, false, true);
    if (HasFatalFailure())
        return;
    KeepPrintout(english, "kr-english");

    Step("the report's parts in English");
    CheckReportParts(PdfText(english), kEnglish);

    Step("the English signatures and certificate of adoption");
    CheckSigning(PdfText(english), signing, true, m_company.id);

    Step("Bokslutskontroll (F11)");
    {
        // The findings stay beside the pictures; the changes in equity agree with the balance
        // sheet on every company.
        std::string findings;
        ClosingControl("closing-control.txt", findings);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(findings.find(kEquityFinding), std::string::npos) << m_company.id << ": the closing control finds: " << kEquityFinding;
        // The standard report's notes each refer to their rows, and the accounting principles
        // need none.
        EXPECT_EQ(findings.find(kNoteWithoutReference), std::string::npos)
            << m_company.id << ": the closing control finds: " << kNoteWithoutReference;
        // With the English report ticked every text of the shipped report has its English line.
        CheckTranslated(findings);
    }

    // The same report under K2 on a few aktiebolag: the rule set ticked as a user does, the
    // question that the report is made again accepted, the report made again, printed in both
    // languages and checked as under the general rules.
    if (!m_k2 && m_file.form == 1 && !m_file.economicAssociation &&
        std::find(std::begin(kK2Companies), std::end(kK2Companies), m_company.id) != std::end(kK2Companies))
    {
        Step("Grunduppgifter årsredovisning: K2 - mindre aktiebolag");
        OpenReportBasics();
        if (HasFatalFailure())
            return;
        {
            const Rect k2 = m_program->WaitForControl(IDC_RULES_K2);
            REQUIRE_STEP(!k2.Empty(), "no K2 - mindre aktiebolag");
            const size_t before = m_program->MessageBoxes().size();
            m_desktop.Click(k2.x + 8, k2.CenterY());
            REQUIRE_STEP(WaitMessageBox(before, box), "no question before the rule set changes");
            REQUIRE_STEP(box.rfind(kK2Question, 0) == 0, "the change of rule set asks \"" << box << "\"");
            expectedBoxes.push_back(box);
            KeepShot();
            // "Fortsätt ändå", the question's first button, is its default.
            m_desktop.Key("Return");
            REQUIRE_STEP(CProgram::WaitUntil([&] { return m_program->ControlRect(IDC_RULES_K2).checked; }, 20s),
                         "K2 - mindre aktiebolag is not ticked");
            KeepShot();
        }
        m_k2 = true;
        m_appropriationUnit = Text(IDC_APPROPRIATION_UNIT);
        REQUIRE_STEP(Text(IDC_BOARD_SEAT) == kSeat, "Styrelsens säte shows \"" << Text(IDC_BOARD_SEAT) << "\" under K2");
        std::printf("[ note ] %s: rule set K2, the appropriation in \"%s\"\n", m_company.id.c_str(), m_appropriationUnit.c_str());

        // Leaving the page takes the change: the report goes, and the annual report's page makes
        // it again of the K2 documents.
        Step("Arbeta med > Årsredovisning > Årsredovisning: the report is made again under K2");
        MakeReport();
        if (HasFatalFailure())
            return;
        KeepShot();

        Step("Arkiv > Utskriftscentral...: the K2 report in Swedish");
        const std::string k2pdf = m_home + "/" + m_company.id + " " + closingName + " K2.pdf";
        PrintAnnualReport(k2pdf, false);
        if (HasFatalFailure())
            return;
        KeepPrintout(k2pdf, "kr-k2");

        Step("the K2 report's figures, words and parts in Swedish");
        {
            const std::string text = PdfText(k2pdf);
            CheckStatementFigures(text, "kr", 1);
            CheckReportTables(text, "kr", 1);
            CheckFormWords(text);
            CheckReportParts(text, kSwedish);
        }

        Step("Arkiv > Utskriftscentral...: the K2 report in English");
        const std::string k2english = m_home + "/" + m_company.id + " " + closingName + " K2 English.pdf";
        PrintAnnualReport(k2english, false, true);
        if (HasFatalFailure())
            return;
        KeepPrintout(k2english, "kr-k2-english");

        Step("the K2 report's parts in English");
        CheckReportParts(PdfText(k2english), kEnglish);

        Step("Bokslutskontroll (F11) under K2");
        {
            std::string findings;
            ClosingControl("closing-control-k2.txt", findings);
            if (HasFatalFailure())
                return;
            EXPECT_EQ(findings.find(kEquityFinding), std::string::npos)
                << m_company.id << ", K2: the closing control finds: " << kEquityFinding;
            EXPECT_EQ(findings.find(kNoteWithoutReference), std::string::npos)
                << m_company.id << ", K2: the closing control finds: " << kNoteWithoutReference;
            CheckTranslated(findings);
        }
    }

    Step("Arbeta med > Färdigställ > Lås & Exportera: the lock");
    Menu("b", {"f", "l"});
    REQUIRE_STEP(CProgram::WaitUntil([&] { return m_program->Dump().find("\nchild Avsluta - Lås & Exportera\n") !=
                                                  std::string::npos; },
                                     90s),
                 "the lock page did not open");
    {
        const Rect lock = m_program->WaitForControl(9573);
        REQUIRE_STEP(!lock.Empty(), "no Lås Bokslut");
        const size_t before = m_program->MessageBoxes().size();
        m_desktop.Click(lock.x + 8, lock.CenterY());
        // The closing control's findings, when it has any, are told first; the user locks all
        // the same.
        REQUIRE_STEP(CProgram::WaitUntil([&] { return m_program->MessageBoxes().size() > before || m_program->ControlRect(9573).checked; },
                                         90s),
                     "the lock neither asks nor locks");
        if (m_program->MessageBoxes().size() > before)
        {
            REQUIRE_STEP(WaitMessageBox(before, box), "no question before the lock");
            REQUIRE_STEP(box.rfind("Bokslutskontrollen innehåller", 0) == 0, "the lock asks \"" << box << "\"");
            std::printf("[ note ] %s: %s\n", m_company.id.c_str(), box.substr(0, box.find('\r')).c_str());
            expectedBoxes.push_back(box);
            KeepShot();
            m_desktop.Key("Return");
        }
        REQUIRE_STEP(CProgram::WaitUntil([&] { return m_program->ControlRect(9573).checked; }, 30s), "the closing is not locked");
    }
    KeepShot();

    Step("Lås & Exportera: Bokföringsorder till SIE-fil");
    const std::string order = m_home + "/BokOrder " + closingName + ".si";
    {
        size_t seen = m_program->MessageBoxes().size();
        REQUIRE_STEP(Click(8084), "no Bokföringsorder till SIE-fil");
        // A locked closing is asked about first; then the file is chosen, unless the road booked
        // nothing, which is told instead.
        bool nothing = false;
        const bool chooser = CProgram::WaitUntil(
            [&] {
                if (m_program->MessageBoxes().size() > seen)
                {
                    const std::string question = m_program->MessageBoxes()[seen];
                    if (question.rfind("Bokslutet är skrivskyddat.", 0) != 0 && !(alreadyBooked && question == kNothingToExport))
                        return true;
                    expectedBoxes.push_back(question);
                    ++seen;
                    KeepShot("-question");
                    m_desktop.Key("Return");
                    if (question == kNothingToExport)
                    {
                        nothing = true;
                        return true;
                    }
                }
                return m_desktop.WaitForWindowName("^Export av Bokföringsorder$", 1s);
            },
            90s);
        REQUIRE_STEP(chooser && m_program->MessageBoxes().size() == seen,
                     "no file chooser for the posting order"
                         << (m_program->MessageBoxes().size() > seen ? ": " + m_program->MessageBoxes()[seen] : ""));
        EXPECT_EQ(nothing, alreadyBooked) << "the posting order of a road that booked "
                                          << (alreadyBooked ? "nothing" : "the result");
        if (!nothing)
        {
            std::this_thread::sleep_for(2s);
            KeepShot("-chooser");
            m_desktop.Key("ctrl+a");
            m_desktop.Type(order);
            m_desktop.Key("Return");
            REQUIRE_STEP(WaitMessageBox(seen, box), "no message after the export");
            if (box == "Ska bokföringsorder markeras som exporterade?")
            {
                expectedBoxes.push_back(box);
                m_desktop.Key("Return");
                REQUIRE_STEP(WaitMessageBox(++seen, box), "no message after the export");
            }
            REQUIRE_STEP(box == "Export av Bokföringsorder är klar.", "the export says \"" << box << "\"");
            expectedBoxes.push_back(box);
            m_desktop.Key("Return");
            REQUIRE_STEP(ReadFile(order).find("#VER") != std::string::npos, "the posting order holds no voucher");
            REQUIRE_STEP(WaitTitle(kTitle), "the main window did not come back");
            REQUIRE_STEP(CProgram::WaitUntil([&] { return !Text(9578).empty(); }, 30s), "the lock page does not tell of the export");
        }
        else
            REQUIRE_STEP(WaitTitle(kTitle), "the main window did not come back");
        KeepShot();
    }

    Step("Arkiv > Avsluta: the program ends");
    const std::string placement = [&] {
        std::stringstream dump(m_program->Dump());
        for (std::string line; std::getline(dump, line);)
            if (line.rfind("window ", 0) == 0)
                return line;
        return std::string();
    }();
    Menu("a", {"a"});
    const int status = m_program->Wait(10s);
    REQUIRE_STEP(status != -1, "the program still runs 10 s after Avsluta");
    EXPECT_EQ(status, 0) << "Avsluta's exit status";
    const std::vector<std::string> firstFaults = m_program->FaultLines();
    const std::vector<std::string> firstBoxes = m_program->MessageBoxes();

    Step("second start: the welcome dialog offers the closing");
    ASSERT_TRUE(StartProgram("second.log"));
    REQUIRE_STEP(WaitTitle("Tovra Ardeno Välkommen", 120s), "the welcome dialog did not take the input");
    KeepShot();
    REQUIRE_STEP(Text(2844) == "BJ", "the signature shows \"" << Text(2844) << "\"");
    // The link names the company by its name, as its company file has it (a long name and
    // closing are cut with "..." to one line), not by its folder, the organisation number.
    const std::string link = Text(8097);
    REQUIRE_STEP(link.find("Företag " + m_name.substr(0, m_name.find(' '))) != std::string::npos && link.find(m_orgNo) == std::string::npos,
                 "the last closing's link reads \"" << link << "\"");
    REQUIRE_STEP(Click(8097), "no link to the last closing");
    REQUIRE_STEP(WaitTitle(kTitle, 180s), "the last closing did not open");
    {
        std::stringstream dump(m_program->Dump());
        std::string now;
        for (std::string line; std::getline(dump, line);)
            if (line.rfind("window ", 0) == 0)
                now = line;
        EXPECT_EQ(now, placement) << "the main window's placement";
    }

    Step("second start: the closing is locked");
    Menu("b", {"f", "l"});
    REQUIRE_STEP(CProgram::WaitUntil([&] { return m_program->ControlRect(9573).checked; }, 90s), "the closing is not locked");
    KeepShot();
    Menu("a", {"a"});
    const int secondStatus = m_program->Wait(10s);
    REQUIRE_STEP(secondStatus != -1, "the program still runs 10 s after Avsluta");
    EXPECT_EQ(secondStatus, 0) << "Avsluta's exit status";

    Step("what the program printed");
    std::vector<std::string> faults = firstFaults;
    for (const std::string& line : m_program->FaultLines())
        faults.push_back(line);
    for (const std::string& line : faults)
        ADD_FAILURE() << "the program printed: " << line;
    std::vector<std::string> boxes = firstBoxes;
    for (const std::string& text : m_program->MessageBoxes())
        boxes.push_back(text);
    for (const std::string& text : boxes)
        EXPECT_NE(std::find(expectedBoxes.begin(), expectedBoxes.end(), text), expectedBoxes.end())
            << "an unexpected message box: " << text;
    std::printf("[ time ] %s: the road took %lld s\n", m_company.id.c_str(),
                static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count()));
}

// One test a company, from the folder as it is when the program starts: a pair of files dropped
// into it is walked with no new build.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    for (const Company& company : ListCompanies())
        ::testing::RegisterTest("MainRoad", company.TestName().c_str(), nullptr, company.sie.c_str(), __FILE__, __LINE__,
                                [company]() -> MainRoad* { return new MainRoad(company); });
    return RUN_ALL_TESTS();
}
