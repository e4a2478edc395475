// The new-closing guide in the built program on exports whose charts carry BAS sub-accounts that
// the base chart lacks (1400, 3051, 3055, 4056, 7560; the restricted fund 2089): after the guide
// every account with a balance has a base account, and that base account lies in the balance
// sheet and income statement rows of the account's own number. The rows are read from the
// shipped templates' interval records by the test itself.

#include "../../support/program/ProgramRunTest.h"

#include "data/BokfData.h"
#include "data/ClosingFile.h"
#include "data/KontoHanterare.h"
#include "data/NewClosing.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/text/CodePage.h"
#include "system/ReadFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kFixtures = std::string(ARDENO_FIXTURES) + "/mapping/";
const std::string kTemplates = std::string(ARDENO_FIXTURES) + "/../../resources/mall/";

using Rows = std::vector<std::vector<std::pair<int, int>>>;

// Gives one entry for each interval record, in file order, so an index into the result identifies
// a row. A record "#INTERVALL 1400..1499,1600" becomes the two pairs {1400, 1499} and {1600,
// 1600}: a lone number is a range of one account.
Rows ReadRows(const std::string& file)
{
    Rows rows;
    std::istringstream in(ReadAll(kTemplates + file));
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("#INTERVALL ", 0) != 0)
            continue;
        // The prefix test above ensures that the line is not empty. Without the carriage return, a
        // record that lists nothing gives no items, where a lone "\r" would make std::stoi throw.
        if (line.back() == '\r')
            line.pop_back();
        // The row is added before its items are read, so a record without ranges still takes up an
        // index.
        rows.emplace_back();
        std::istringstream items(line.substr(11));
        for (std::string item; std::getline(items, item, ',');) {
            const size_t dots = item.find("..");
            // The low end is taken as exactly four characters, the high end as whatever number
            // follows the dots.
            const int low = std::stoi(item.substr(0, 4));
            rows.back().emplace_back(low, dots == std::string::npos ? low : std::stoi(item.substr(dots + 2)));
        }
    }
    return rows;
}

// The first row with a range around the account wins, both ends included. An account in no row
// gives -1, and two such accounts compare as equal.
int RowOf(const Rows& rows, int account)
{
    for (size_t i = 0; i < rows.size(); ++i)
        for (const auto& [low, high] : rows[i])
            if (low <= account && account <= high)
                return static_cast<int>(i);
    return -1;
}

struct CompanyCase
{
    // Names the export in the fixtures and in the simulation; the part before the dot also names
    // the screenshots and the test.
    const char* file;
    // Typed into the company page, and also the name of the company's folder in the simulation, so
    // the hyphen matters.
    const char* orgNo;
    const char* name; // UTF-8, as typed
    const char* title; // the open closing's window title, UTF-8
    int vouchers;
    // The file writes its number without the hyphen, which the guide takes for another
    // company's: the user goes on with the file.
    bool goOnWithOtherOrgNo;
    std::vector<int> outsideTheBaseChart; // accounts with balances the base chart lacks
};

class NewClosingBaseAccounts : public ProgramRunTest, public ::testing::WithParamInterface<CompanyCase>
{
protected:
    void SetUp() override
    {
        ProgramRunTest::SetUp();
        // The skip returns from SetUp, so no simulation is prepared and the test body does not
        // run.
        if (!HasDisplay())
            GTEST_SKIP() << "no display: run under xvfb-run";
        StartSimulationWithSieFile(GetParam().file, ReadAll(kFixtures + GetParam().file));
    }
};

TEST_P(NewClosingBaseAccounts, EveryAccountWithABalanceGetsABaseAccountOfItsOwnRow)
{
    const CompanyCase& c = GetParam();
    const std::string name = std::string(c.file).substr(0, std::string(c.file).find('.'));
    const std::string guideShot = std::string(GetTestProgramFolder()) + "/baskonton-" + name + "-guide.png";
    const std::string shot = std::string(GetTestProgramFolder()) + "/baskonton-" + name + ".png";
    // Pictures left by an earlier run must not pass for this run's if the script stops early.
    std::remove(guideShot.c_str());
    std::remove(shot.c_str());
    // Each page is waited for before it is used. The optional "answer" line stands before the
    // click that brings up the question, since the reply has to be ready when the box opens. The
    // step 5 page is awaited by its title.
    std::string script = std::string("waitcontrol 1617\n"
                                     "key 27\n"
                                     "command 33062\n"
                                     "waitcontrol 2889\n"
                                     "click 2889\n"
                                     "type 1264 ")
        + c.orgNo + "\ntype 1697 " + c.name +
        "\nselect 2502 1\n"
        "click 1000\n"
        "waitcontrol 1959\n"
        "type 1959 2013-01-01\n"
        "type 1697 2013\n"
        "click 1000\n"
        "waitcontrol 2608\n"
        "click 2608\n"
        "click 1000\n"
        "waitcontrol 9714\n"
        "select 9714 0\n" +
        (c.goOnWithOtherOrgNo ? "answer 1\n" : "") +
        "click 1000\n"
        "waitcontrol 2659\n"
        "click 1000\n"
        "waittitle Nytt Bokslut - steg 5: Kopplingstabell\n"
        "dialogshot " + guideShot + "\n"
        "click 1000\n"
        "waittitle " + c.title + "\n"
        "screenshot " + shot + "\n"
        "quit\n";
    WriteFile("script.txt", script);
    const ScriptedRun run = RunScriptedProgram("-sim " + Quote(Path("sim")), Path("script.txt"), 150);
    // The expected message below is written with single-byte escapes such as \xe4, so the
    // program's UTF-8 output is converted before the search.
    const std::string output = Utf8ToAnsi(run.output).str();
    EXPECT_NE(output.find("messagebox: Saldon och " + std::to_string(c.vouchers) +
                          " verifikationer \xe4r inl\xe4sta.\n"),
              std::string::npos)
        << output;

    const std::string closingFile = Path("sim") + "/" + c.orgNo + "/2013/BIN/BlkData.bin";
    struct stat info {};
    ASSERT_EQ(::stat(closingFile.c_str(), &info), 0) << output;
    // The guide ran in the program started above; the model here is this test's own and is filled
    // from the saved file alone.
    ResetClosingModel();
    CPReadFile file;
    ASSERT_TRUE(file.Open(closingFile.c_str(), CFile::modeRead));
    ClosingReadParams params;
    params.file = &file;
    params.silent = true;
    ASSERT_EQ(ReadClosingFile(params), CLOSINGREAD_OK);

    const Rows balanceSheet = ReadRows("Br.Mal");
    const Rows incomeStatement = ReadRows("Rr.Mal");
    // With no rows RowOf would give -1 for every account, and the comparisons below would pass
    // without checking anything.
    ASSERT_FALSE(balanceSheet.empty());
    ASSERT_FALSE(incomeStatement.empty());
    CKontoHanterare& chart = GetKontoHanterare();
    const CNum2 zero(0.0);
    std::vector<int> checked;
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        const CKonto& account = *chart.GetAccountAt(i);
        // Only an account with both balances at zero is passed over; a previous year's balance
        // alone is enough to need a base account.
        if (account.m_BookBalance == zero && account.m_PrevYearBalance == zero)
            continue;
        SCOPED_TRACE(account.m_Number);
        checked.push_back(account.m_Number);
        ASSERT_NE(account.m_BaseAccount, 0);
        // Both templates are compared for every account. Where the account's own number has no row
        // in one of them, its base account must have none there either.
        EXPECT_EQ(RowOf(balanceSheet, account.m_BaseAccount), RowOf(balanceSheet, account.m_Number))
            << account.m_BaseAccount;
        EXPECT_EQ(RowOf(incomeStatement, account.m_BaseAccount), RowOf(incomeStatement, account.m_Number))
            << account.m_BaseAccount;
    }
    // Shows that the loop really met these accounts: one that was missing from the chart or had
    // lost its balances would otherwise go unnoticed.
    for (int account : c.outsideTheBaseChart)
        EXPECT_NE(std::find(checked.begin(), checked.end(), account), checked.end()) << account;
    ResetClosingModel();
}

INSTANTIATE_TEST_SUITE_P(
    Exports, NewClosingBaseAccounts,
    ::testing::Values(CompanyCase{"aspudden.se", "556589-0125", "Aspuddens Livs AB",
                                  "Aspuddens Livs AB 2013-01-01-2013-12-31 556589-0125", 12, true,
                                  {1400, 3051, 3055, 4056, 7560}},
                      CompanyCase{"bergsjo.se", "556690-1236", "Bergsj\xc3\xb6 Verktyg AB",
                                  "Bergsj\xc3\xb6 Verktyg AB 2013-01-01-2013-12-31 556690-1236", 13, false,
                                  {2089}}),
    [](const ::testing::TestParamInfo<CompanyCase>& info) {
        // Test names may hold only letters, digits and underscores, so "aspudden.se" is cut to
        // "aspudden".
        return std::string(info.param.file).substr(0, std::string(info.param.file).find('.'));
    });

} // namespace
