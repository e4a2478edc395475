// The closing control on the acceptance companies in the built program: each company's SIE file
// made into a new closing through the new-closing guide, the standard annual report made on the
// report page, and the closing control's page read row by row. Every finding shown must be one
// the company's own data gives; the findings a company is expected to give are named in the table
// below, each with the reason in its file (screenshots bokslutskontroll-<company>.png). One test a
// company: each runs the program on an X server of its own, so that they run side by side.

#include "../../../support/program/ProgramRunTest.h"
#include "../SieCompanyForm.h"

#include "platform/text/CodePage.h"
#include "system/CompanyFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kFolder = std::string(ARDENO_FIXTURES) + "/acceptance";

// What the guide needs of a SIE file: its company, its form and its fiscal year.
struct SieCompany
{
    std::string name;     // UTF-8, as the script types it
    std::string orgNo;    // with its hyphen
    // The row of the guide's form list (an empty row first): 1 "Aktiebolag, ekonomisk förening",
    // 2 "Ideell förening, stiftelse", 3 "Handels-/kommanditbolag", 4 "Enskild firma".
    int form = 1;
    std::string start;    // yyyy-mm-dd
    std::string end;
};

std::string IsoDate(const std::string& sieDate)
{
    return sieDate.size() == 8 ? sieDate.substr(0, 4) + "-" + sieDate.substr(4, 2) + "-" + sieDate.substr(6, 2) : "";
}

// Read from the file's #FNAMN, #ORGNR, #FTYP and #RAR 0 (code page 437).
SieCompany ReadSieCompany(const std::string& bytes)
{
    SieCompany company;
    std::istringstream lines(bytes);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::string tag;
        words >> tag;
        if (tag == "#FNAMN") {
            const size_t open = line.find('"');
            company.name = AnsiToUtf8(Pc8ToAnsi(line.substr(open + 1, line.rfind('"') - open - 1)).view());
        } else if (tag == "#ORGNR") {
            words >> company.orgNo;
            if (company.orgNo.size() == 10 && company.orgNo.find('-') == std::string::npos)
                company.orgNo.insert(6, "-");
        } else if (tag == "#FTYP") {
            std::string type;
            words >> type;
            company.form = CompanyFormOfSieType(type);
        } else if (tag == "#RAR") {
            std::string year, start, end;
            words >> year >> start >> end;
            if (year == "0") {
                company.start = IsoDate(start);
                company.end = IsoDate(end);
            }
        }
    }
    return company;
}

// The part of a finding's row that names it: the row's text from "Varning:" or "Fel:" on, its
// tabs as blanks; a heading row (a section of the list) gives nothing.
std::string FindingOfRow(const std::string& row)
{
    // "INDEX X Y W H SELECTED TEXT"
    std::istringstream fields(row);
    std::string skip;
    for (int i = 0; i < 6; ++i)
        fields >> skip;
    std::string text;
    std::getline(fields, text);
    size_t at = std::string::npos;
    for (const char* kind : {"Varning:", "Fel:"})
        at = std::min(at, text.find(kind));
    if (at == std::string::npos)
        return "";
    text = text.substr(at);
    std::replace(text.begin(), text.end(), '\t', ' ');
    return text;
}

// A finding a company's data gives: the shown finding begins with the text.
struct Expected
{
    const char* finding;  // UTF-8
    const char* because;  // what in the file gives it
};

struct Company
{
    const char* file;  // below the acceptance folder
    std::vector<Expected> findings;
    // Set when the guide's road for the file is not the one scripted here: why.
    const char* notScripted = nullptr;
};

// The findings each company's data gives on a new closing, before anything is booked.
// Where the year's result is not booked into the equity, the #UB 0 of the balance accounts
// (below 3000) do not add up to zero: the closing control asks for the result to be booked.
const Expected kUnbalanced = {"Fel: Balansr\xc3\xa4kningens tillg\xc3\xa5ngs- och skuldsida balanserar inte.",
                              "the year's result is not booked"};
// Last year's result still in 2099 (#UB 0 of 2099 holds more than this year's result booked
// through 8999): the disposition was never booked.
const Expected kEarlierResult = {"Varning: F\xc3\xb6reg\xc3\xa5" "ende \xc3\xa5rs resultat ligger kvar",
                                 "#UB 0 of 2099 holds last year's result"};
// Tax-allocation reserves at the opening (#IB 0 of 2110-2129) call for the schedule of the
// standard income they give.
const Expected kTaxAllocationReserves = {
    "Fel: Det finns ing\xc3\xa5" "ende v\xc3\xa4rde p\xc3\xa5 periodiseringsfonder men ingen bilaga \xc3\xa4r skapad",
    "#IB 0 of 2110-2129: -30 000"};

// Last year's result in no account of the opening balances (#IB 0 of the balance accounts does
// not sum to 0 by it, and no voucher books it): the closing control names it with its amount,
// in place of the balance sheet's sides or an older amount of the result account.
const Expected kPreviousResultNotBooked = {"Varning: F\xc3\xb6reg\xc3\xa5" "ende \xc3\xa5rs resultat \xc3\xa4r inte bokat",
                                           "#IB 0 of the balance accounts lacks last year's result (#RES -1)"};

const Company kCompanies[] = {
    {"bjorkasen.se", {kUnbalanced, kEarlierResult}}, // -171 060,84; 2099: last year's loss of -16 161,75
    // Accounts the base chart lacks (1400, 3051, 3055, 4056, 7560) bring up the mapping table
    // after step 4 instead of step 5: the acceptance road walks that.
    {"companies/aspudden.se", {}, "the mapping table for unmapped accounts"},
    {"companies/bergsjo.se", {kUnbalanced, kEarlierResult}}, // 51 864; 2099: last year's 62 448
    {"companies/ekbacken.se", {kUnbalanced, kTaxAllocationReserves}}, // 100 048
    {"companies/hallonberg.se", {kUnbalanced}}, // 92 082
    // A partnership whose result is booked through 8999 to both partners' result accounts, 2019
    // and 2029: the sides balance, and 2029 holds partner 2's share of this year's result, not
    // an earlier year's.
    {"companies/hamnviken.se", {}}, // 432 050: 2019 -259 230, 2029 -172 820
    // Both book the year's result through 8999 in their last voucher: the sides balance.
    {"companies/lindholm.se", {}},
    // Group contributions booked straight against 2092, each a kind of its own in the changes in
    // equity, and the year's result booked through 8999: the sides balance, nothing unexplained.
    {"companies/norra.se", {}},
    {"companies/norrvik.se", {kUnbalanced}},    // 96 454
    {"companies/nystart.se", {kUnbalanced}},    // -65 856
    // An economic association whose result is not booked; last year's is disposed of this year
    // (2099 to 2091 and the reserve fund 2086), so 2099 holds nothing of an earlier year.
    {"companies/odalfors.se", {kUnbalanced}}, // 103 323
    // norrvik's records without #ORGNR, and with one whose check digit fails: the guide asks
    // about the number first, which the acceptance road answers.
    {"companies/ostanby.se", {}, "the question of a number that fails its check digit"},
    {"companies/sjovik.se", {}},
    // A non-profit association whose loss is booked through 8999 to its result account 2069, and
    // a sole trader whose result is booked through 8999 to 2019: the sides balance, and the
    // result accounts hold this year's result alone.
    {"companies/skogsglantan.se", {}}, // -10 650 in 2069
    {"companies/solbacken.se", {}},    // 201 625 in 2019
    // An aktiebolag whose opening balances lack last year's result and whose result is not booked
    // this year either: the sides do not balance by this year's result, which the control asks
    // to be booked; last year's part is the finding of its own, not a side that does not
    // balance, nor an older amount in 2099.
    {"companies/tallkrogen.se", {kUnbalanced, kPreviousResultNotBooked}}, // 179 394; last year's 50 213
    // Every account of five digits (20910, 20990, 89990 ...): the year's result is not booked into
    // 20990, and last year's was disposed of, so 20990 holds nothing of an earlier year.
    {"companies/ulvsunda5.se", {kUnbalanced}}, // 642 775
    {"companies/vastanfors.se", {}, "the question of a file without a number"},
};

// The test's name of a company: its file's stem.
std::string CompanyName(const testing::TestParamInfo<Company>& info)
{
    return std::filesystem::path(info.param.file).stem().string();
}

// A warning no company's data gives: the standard report's notes each refer to their rows, and
// the accounting principles need none.
const char kNoteWithoutReference[] = "Not saknar referens";

// The new-closing guide in a test script, from the start page to the opened closing of the file's
// company: a new company of the file's number and name, of the form on the given row of the form
// list, over the file's fiscal year, from the file in the remembered SIE folder. The first box after
// the file is chosen is answered with its first button.
std::string GuideScript(const SieCompany& company, int formRow)
{
    const std::string title = company.name + " " + company.start + "-" + company.end + " " + company.orgNo;
    return "waitcontrol 1617\n"
           "key 27\n"
           // Arkiv › Nytt bokslut.
           "command 33062\n"
           "waitcontrol 2889\n"
           "click 2889\n"
           "type 1264 " + company.orgNo + "\n"
           "type 1697 " + company.name + "\n"
           "select 2502 " + std::to_string(formRow) + "\n"
           "click 1000\n"
           // Step 1: the closing is named by the year it ends in, over the file's fiscal year.
           "waitcontrol 1959\n"
           "type 1959 " + company.start + "\n"
           // Leaving the first day proposes the last into its field once the focus is there:
           // the second typing is the one that stands.
           "type 1968 " + company.end + "\n"
           "type 1968 " + company.end + "\n"
           "type 1697 " + company.end.substr(0, 4) + "\n"
           "click 1000\n"
           // Step 2 and 3: from the SIE file in the remembered folder; the read's messages are
           // answered as they come.
           "waitcontrol 2608\n"
           "click 2608\n"
           "click 1000\n"
           "waitcontrol 9714\n"
           "select 9714 0\n"
           // A file that writes the organisation number without its hyphen is asked about as
           // another company's: "Fortsätt"; a file of another form is asked about: "&Ja". The
           // answer is the first button of any box that comes first.
           "answer 1\n"
           "click 1000\n"
           // Step 4, the chart as proposed, and step 5, the mapping table as proposed.
           "waittitle Nytt Bokslut - steg 4: Kontrollera kontoplan\n"
           "click 1000\n"
           "waittitle Nytt Bokslut - steg 5: Kopplingstabell\n"
           "click 1000\n"
           "waittitle " + title + "\n";
}

class ClosingControlCompanies : public ProgramRunTest, public testing::WithParamInterface<Company>
{
protected:
    void SetUp() override
    {
        ProgramRunTest::SetUp();
        if (!HasDisplay())
            GTEST_SKIP() << "no display: run under xvfb-run";
    }

    // The closing control's findings on a new closing of the file with the standard report, or
    // the program's output when the run did not get that far.
    std::vector<std::string> Findings(const std::string& sie, const std::string& shot, std::string& output)
    {
        const SieCompany company = ReadSieCompany(ReadAll(sie));
        EXPECT_FALSE(company.name.empty() || company.orgNo.empty() || company.start.empty()) << sie;
        // The remembered SIE folder holds the company's file alone.
        StartSimulationWithSieFile(std::filesystem::path(sie).filename().string(), ReadAll(sie));

        const std::string script =
            GuideScript(company, company.form) +
            // The annual report page of a closing without a report: the standard report.
            "page 13002\n"
            "waittitle Skapa \xc3\xa5rsredovisning/del\xc3\xa5rsrapport\n"
            "click 1000\n"
            "waittitle Skapa standarddokument\n"
            "click 9710\n"
            "waitcontrol 9724\n"
            "page 14002\n"
            "waitcontrol 7904\n"
            "rows 7904 " + Path("rows.txt") + "\n"
            "screenshot " + shot + "\n"
            "quit\n";
        WriteFile("script.txt", script);
        const ScriptedRun run = RunScriptedProgram("-sim " + Quote(Path("sim")), Path("script.txt"), 300);
        output = run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::vector<std::string> findings;
        std::istringstream rows(ReadAll(Path("rows.txt")));
        for (std::string row; std::getline(rows, row);)
            if (const std::string finding = FindingOfRow(row); !finding.empty())
                findings.push_back(finding);
        std::filesystem::remove(Path("rows.txt"));
        std::filesystem::remove_all(Path("sim"));
        std::filesystem::remove_all(Path("sie"));
        return findings;
    }
};

} // namespace

// A company dropped into the folder is a company of the table too.
TEST(ClosingControlCompanyTable, EveryCompanyOfTheFolderHasItsFindings)
{
    std::set<std::string> tabled;
    for (const Company& company : kCompanies)
        tabled.insert(company.file);
    for (const std::string& folder : {std::string(), std::string("companies/")})
        for (const auto& entry : std::filesystem::directory_iterator(kFolder + "/" + folder)) {
            if (entry.path().extension() == ".se") {
                EXPECT_TRUE(tabled.count(folder + entry.path().filename().string()))
                    << folder << entry.path().filename().string() << ": its expected findings are not in the table";
            }
        }
}

TEST_P(ClosingControlCompanies, TheFindingsAreTheOnesItsDataGives)
{
    const Company& company = GetParam();
    if (company.notScripted)
        GTEST_SKIP() << company.file << ": " << company.notScripted;
    // The table may name a company whose files are not in this checkout's folder yet; ctest runs
    // the companies of the folder only.
    if (!std::filesystem::exists(kFolder + "/" + company.file))
        GTEST_SKIP() << company.file << " is not in the fixtures folder";
    const std::string id = std::filesystem::path(company.file).stem().string();
    const std::string shot = std::string(ARDENO_BUILD_DIR) + "/bokslutskontroll-" + id + ".png";
    std::remove(shot.c_str());
    std::string output;
    const std::vector<std::string> findings = Findings(kFolder + "/" + company.file, shot, output);
    std::string listed;
    for (const std::string& finding : findings)
        listed += "  " + finding + "\n";
    std::printf("[ note ] %s: the closing control's findings:\n%s", id.c_str(), listed.c_str());
    EXPECT_TRUE(std::filesystem::exists(shot)) << output;

    // Each shown finding is one the company's data gives, and each of those is shown.
    std::vector<bool> met(company.findings.size(), false);
    for (const std::string& finding : findings) {
        bool given = false;
        for (size_t i = 0; i < company.findings.size(); ++i)
            if (finding.rfind(company.findings[i].finding, 0) == 0)
                given = met[i] = true;
        EXPECT_TRUE(given) << id << ": a finding the company's data does not give: " << finding;
        EXPECT_EQ(finding.find(kNoteWithoutReference), std::string::npos) << finding;
    }
    for (size_t i = 0; i < company.findings.size(); ++i)
        EXPECT_TRUE(met[i]) << id << ": not found: " << company.findings[i].finding << " ("
                            << company.findings[i].because << ")\n" << listed;
}

INSTANTIATE_TEST_SUITE_P(Acceptance, ClosingControlCompanies, testing::ValuesIn(kCompanies), CompanyName);

// The company page comes before the file: a sole trader's file (solbacken, #FTYP E) made into a new
// company chosen as an aktiebolag. Once the file is read the guide asks whether to take the file's
// form, with Ja as its default; the company is made a
// sole trader ("Enskild firma", form 4 of its company file) and its closing is opened. The script
// answers the question "&Ja".
class GuideCompanyForm : public ProgramRunTest
{
protected:
    void SetUp() override
    {
        ProgramRunTest::SetUp();
        if (!HasDisplay())
            GTEST_SKIP() << "no display: run under xvfb-run";
    }
};

TEST_F(GuideCompanyForm, ASoleTradersFileChosenAsAnAktiebolagIsAskedAboutAndJaMakesItASoleTrader)
{
    const std::string sie = kFolder + "/companies/solbacken.se";
    const SieCompany company = ReadSieCompany(ReadAll(sie));
    ASSERT_EQ(company.form, 4) << "solbacken is a sole trader's file";
    StartSimulationWithSieFile("solbacken.se", ReadAll(sie));
    // "Aktiebolag, ekonomisk förening", not the file's form; "&Ja" to the question of the form.
    const std::string script = GuideScript(company, 1) + "quit\n";
    WriteFile("script.txt", script);
    const ScriptedRun run = RunScriptedProgram("-sim " + Quote(Path("sim")), Path("script.txt"), 300);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The program writes its boxes in UTF-8; this file's literals are the program's code page.
    const std::string question =
        "ARDENO_TEST_SCRIPT messagebox: " +
        AnsiToUtf8(std::string_view("SIE-filen anger företagsformen Enskild firma. Vill du byta företagsform från "
                                    "Aktiebolag, ekonomisk förening till Enskild firma?"));
    size_t asked = 0;
    for (size_t at = run.output.find(question); at != std::string::npos; at = run.output.find(question, at + 1))
        ++asked;
    EXPECT_EQ(asked, 1u) << run.output;
    // The company file of the company made (the simulation company has its own): the sole
    // trader's form.
    std::vector<std::string> forms;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Path("sim")))
        if (entry.path().filename() == "BOLAG.BIN")
            forms.push_back(entry.path().parent_path().filename().string() + " " +
                            std::string(ReadBolagBinCompanyType((entry.path().parent_path().string() + "/").c_str(),
                                                                "BOLAG.BIN")));
    EXPECT_NE(std::find(forms.begin(), forms.end(), company.orgNo + " 4"), forms.end())
        << ::testing::PrintToString(forms) << "\n" << run.output;
}

