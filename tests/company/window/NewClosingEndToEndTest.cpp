// The new-closing guide in the built program, driven by a script from the first command to the
// open closing: a new company, a SIE 4 file of the fixtures, the finished closing on disk read
// back with the closing reader. And the guide left at its source page, which leaves the data
// folder as it was.

#include "../../support/program/ProgramRunTest.h"

#include "data/BokfData.h"
#include "data/ClosingFile.h"
#include "data/KontoHanterare.h"
#include "data/NewClosing.h"
#include "data/TransHanterare.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/text/CodePage.h"
#include "system/CompanyFile.h"
#include "system/ReadFile.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kFixture = std::string(ARDENO_FIXTURES) + "/sie/nytt-bokslut.se";
constexpr const char* kOrgNo = "559314-7282";

bool PathExists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// Every path below a folder, relative to it, with the bytes of each file (folders end in "/").
void ListTree(const std::string& root, const std::string& rel, std::map<std::string, std::string>& out)
{
    DIR* dir = opendir((root + rel).c_str());
    if (!dir)
        return;
    while (dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string path = rel + name;
        struct stat info {};
        ::lstat((root + path).c_str(), &info);
        if (S_ISDIR(info.st_mode)) {
            out[path + "/"] = "";
            ListTree(root, path + "/", out);
        } else {
            out[path] = ReadAll(root + path);
        }
    }
    closedir(dir);
}

// The program's own text (cp1252) of a name in the fixture's code page 437, for the letters
// the fixture uses; any other byte above 127 is kept as a mark the comparison fails on.
std::string FromCp437(const std::string& text)
{
    std::string out;
    for (unsigned char c : text) {
        switch (c) {
        case 0x86: out += '\xe5'; break;  // å
        case 0x84: out += '\xe4'; break;  // ä
        case 0x94: out += '\xf6'; break;  // ö
        case 0x8f: out += '\xc5'; break;  // Å
        case 0x8e: out += '\xc4'; break;  // Ä
        case 0x99: out += '\xd6'; break;  // Ö
        default: out += c < 0x80 ? static_cast<char>(c) : '?';
        }
    }
    return out;
}

struct FixtureAccount
{
    std::string name;
    std::string closing = "0.00";   // #UB 0 or #RES 0
    std::string previous = "0.00";  // #UB -1 or #RES -1
};

// The accounts of the fixture as the file states them.
std::map<int, FixtureAccount> ReadFixtureAccounts()
{
    std::map<int, FixtureAccount> accounts;
    std::istringstream in(ReadAll(kFixture));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::string tag;
        words >> tag;
        if (tag == "#KONTO") {
            int number = 0;
            words >> number;
            const size_t open = line.find('"');
            accounts[number].name = FromCp437(line.substr(open + 1, line.rfind('"') - open - 1));
        } else if (tag == "#UB" || tag == "#RES") {
            int year = 0, number = 0;
            std::string amount;
            words >> year >> number >> amount;
            (year == 0 ? accounts[number].closing : accounts[number].previous) = amount;
        }
    }
    return accounts;
}

std::string AmountText(const CNum2& amount)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", amount.AsDouble());
    return text;
}

class NewClosingEndToEnd : public ProgramRunTest
{
protected:
    void SetUp() override
    {
        ProgramRunTest::SetUp();
        if (!HasDisplay())
            GTEST_SKIP() << "no display: run under xvfb-run";
        // The remembered SIE folder holds the fixture alone.
        StartSimulationWithSieFile("nytt-bokslut.se", ReadAll(kFixture));
    }

    // Runs the program on the simulation folder with the script; "DIR" stands for the test's
    // folder. The output is in the program's own code page.
    ScriptedRun Run(std::string script)
    {
        for (size_t at; (at = script.find("DIR")) != std::string::npos;)
            script.replace(at, 3, Path("") + "/");
        WriteFile("script.txt", script);
        ScriptedRun run = RunScriptedProgram("-sim " + Quote(Path("sim")), Path("script.txt"), 150);
        run.output = Utf8ToAnsi(run.output).str();
        return run;
    }

    std::string Dump() { return Utf8ToAnsi(ReadAll(Path("dump.txt"))).str(); }
};

// The company page up to the name page: a new company with the fixture's number and name. The
// welcome dialog of the start is closed first: while it runs, the menus are out of reach.
const char kToBasicPage[] =
    "waitcontrol 1617\n"
    "key 27\n"
    "command 33062\n"
    "waitcontrol 2889\n"
    "click 2889\n"
    "type 1264 559314-7282\n"
    "type 1697 L\xc3\xb6v\xc3\xa4ngens M\xc3\xa5leri AB\n"
    "select 2502 1\n"
    "click 1000\n"
    // No closing of the company yet: the name page follows at once, without "N&ytt bokslut".
    "waitcontrol 1959\n"
    "writetext 2710 DIRnew-closing-choice.txt\n"
    "type 1959 2013-01-01\n"
    "type 1697 2013\n"
    "click 1000\n"
    "waitcontrol 2608\n";

TEST_F(NewClosingEndToEnd, ASieFileBecomesTheOpenClosingOfANewCompany)
{
    const std::string keptShot = std::string(GetTestProgramFolder()) + "/nytt-bokslut-klart.png";
    std::remove(keptShot.c_str());
    const ScriptedRun run = Run(std::string(kToBasicPage) +
                                "click 2608\n"
                                "click 1000\n"
                                "waitcontrol 9714\n"
                                "select 9714 0\n"
                                "click 1000\n"
                                // The balances are in; 124 is left out, the chart type being told.
                                "waitcontrol 2659\n"
                                "click 1000\n"
                                // 126 and 127 share their controls' ids.
                                "waittitle Nytt Bokslut - steg 5: Kopplingstabell\n"
                                "click 1000\n"
                                // The company page's organisation number is the closing's.
                                "waittitle L\xc3\xb6v\xc3\xa4ngens M\xc3\xa5leri AB 2013-01-01-2013-12-31 559314-7282\n"
                                "screenshot " + keptShot + "\n"
                                "dump DIRdump.txt\n"
                                // The company page of the first open shows what the guide was given.
                                "page 11002\n"
                                "writetext 2654 DIRforetag.txt\n"
                                "writetext 8116 DIRforetagsform.txt\n"
                                "quit\n");
    const std::string dump = Dump();
    ASSERT_FALSE(dump.empty()) << run.output;
    EXPECT_EQ(ReadAll(Path("new-closing-choice.txt")), "");
    EXPECT_EQ(ReadAll(Path("foretag.txt")), "L\xc3\xb6v\xc3\xa4ngens M\xc3\xa5leri AB");
    EXPECT_EQ(ReadAll(Path("foretagsform.txt")), "Aktiebolag, ekonomisk f\xc3\xb6rening");

    const std::string company = Path("sim") + "/" + kOrgNo;
    EXPECT_EQ(ReadAll(company + "/BOLAG.BIN"), "#BOLAG \"L\xf6v\xe4ngens M\xe5leri AB\"\r\n#COMPANYTYPE 1\r\n");
    const std::string closingFile = company + "/2013/BIN/BlkData.bin";
    ASSERT_TRUE(PathExists(closingFile)) << run.output;
    std::map<std::string, std::string> tree;
    ListTree(company + "/", "", tree);
    for (const auto& [path, bytes] : tree)
        EXPECT_EQ(path.find("~tmp #"), std::string::npos) << path;
    EXPECT_NE(run.output.find("messagebox: Saldon och 20 verifikationer \xe4r inl\xe4sta.\n"), std::string::npos)
        << run.output;
    // The closing is open, under the company's name.
    EXPECT_NE(dump.find("title L\xf6v\xe4ngens M\xe5leri AB 2013-01-01-2013-12-31"), std::string::npos) << dump;
    EXPECT_NE(dump.find("pane 3 Bokslut 2013\n"), std::string::npos) << dump;
    // Its first page is shown, as after an open.
    EXPECT_NE(dump.find("mdichildren 1\n"), std::string::npos) << dump;

    // The saved closing, read back.
    ResetClosingModel();
    CPReadFile file;
    ASSERT_TRUE(file.Open(closingFile.c_str(), CFile::modeRead));
    ClosingReadParams params;
    params.file = &file;
    params.silent = true;
    ASSERT_EQ(ReadClosingFile(params), CLOSINGREAD_OK);
    const CBokfData& data = GetBokfData();
    EXPECT_EQ(data.m_ChartType, 2);
    EXPECT_EQ(data.GetPeriodType(), 1);
    EXPECT_EQ(data.GetReportForm(), 2);
    EXPECT_EQ(data.m_ClosingKind, 0);
    EXPECT_EQ(std::string(data.m_SieImportSources), "\t" + Path("sie") + "/nytt-bokslut.se");
    EXPECT_EQ(GetVoucherStore().GetCount(), 20);
    const std::map<int, FixtureAccount> expected = ReadFixtureAccounts();
    ASSERT_EQ(expected.size(), 30u);
    CKontoHanterare& chart = GetKontoHanterare();
    EXPECT_EQ(chart.GetAccountCount(), 30);
    std::set<int> seen;
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        const CKonto& account = *chart.GetAccountAt(i);
        SCOPED_TRACE(account.m_Number);
        const auto it = expected.find(account.m_Number);
        ASSERT_NE(it, expected.end());
        seen.insert(account.m_Number);
        EXPECT_EQ(std::string(account.m_Name), it->second.name);
        EXPECT_EQ(AmountText(account.m_BookBalance), it->second.closing);
        EXPECT_EQ(AmountText(account.m_PrevYearBalance), it->second.previous);
    }
    EXPECT_EQ(seen.size(), expected.size());
    ResetClosingModel();
}

// Real exports carry numbers that fail their check digit (a demo company's, a typing error):
// the guide names the number, and after "Fortsätt" the one file makes the closing under the
// company page's number, never compared with itself.
TEST_F(NewClosingEndToEnd, AFileWhoseNumberFailsItsCheckDigitMakesTheClosingAfterTheWarning)
{
    // 5593147282 checks (its Luhn sum is 40); a last digit of 3 makes it 41.
    std::string text = ReadAll(kFixture);
    const size_t at = text.find("#ORGNR 559314-7282");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 18, "#ORGNR 559314-7283");
    WriteFile("sie/nytt-bokslut.se", text);
    const std::string keptShot = std::string(GetTestProgramFolder()) + "/nytt-bokslut-ogiltigt-orgnr.png";
    std::remove(keptShot.c_str());
    const ScriptedRun run = Run(std::string(kToBasicPage) +
                                "click 2608\n"
                                "click 1000\n"
                                "waitcontrol 9714\n"
                                "select 9714 0\n"
                                "answer 1\n"  // "Fortsätt" to the number's warning
                                "presskey enter\n"
                                "waitcontrol 2659\n"
                                "click 1000\n"
                                "waittitle Nytt Bokslut - steg 5: Kopplingstabell\n"
                                "click 1000\n"
                                "waittitle L\xc3\xb6v\xc3\xa4ngens M\xc3\xa5leri AB 2013-01-01-2013-12-31 559314-7282\n"
                                "screenshot " + keptShot + "\n"
                                "dump DIRdump.txt\n"
                                "quit\n");
    const std::string dump = Dump();
    ASSERT_FALSE(dump.empty()) << run.output;
    EXPECT_NE(run.output.find("messagebox: Organisationsnumret 559314-7283 i SIE-filen \xe4r inget giltigt "
                              "organisationsnummer"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("skiljer sig mellan de b\xe5" "da sie-filerna"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("messagebox: Saldon och 20 verifikationer \xe4r inl\xe4sta.\n"), std::string::npos)
        << run.output;
    EXPECT_NE(dump.find("title L\xf6v\xe4ngens M\xe5leri AB 2013-01-01-2013-12-31 559314-7282"), std::string::npos)
        << dump;
    EXPECT_TRUE(PathExists(Path("sim") + "/" + kOrgNo + "/2013/BIN/BlkData.bin")) << run.output;
    // The file chosen is as it was.
    EXPECT_EQ(ReadAll(Path("sie/nytt-bokslut.se")), text);
}

TEST_F(NewClosingEndToEnd, CancellingAtTheSourcePageLeavesTheDataFolderAsItWas)
{
    std::map<std::string, std::string> before;
    ListTree(Path("sim") + "/", "", before);
    const ScriptedRun run = Run(std::string(kToBasicPage) +
                                "answer 1\n"  // "&Ja" to the abort question
                                "click 2\n"
                                "waittitle \xc3\x96ppna bokslut\n"
                                "dump DIRdump.txt\n"
                                "quit\n");
    // The dump comes only after the open dialog was shown again.
    const std::string dump = Dump();
    ASSERT_FALSE(dump.empty()) << run.output;
    EXPECT_NE(run.output.find("messagebox: Vill du avbryta skapandet av Bokslutet?"), std::string::npos)
        << run.output;

    std::map<std::string, std::string> after;
    ListTree(Path("sim") + "/", "", after);
    EXPECT_EQ(after, before);
    EXPECT_FALSE(PathExists(Path("sim") + "/" + kOrgNo));
}

} // namespace
