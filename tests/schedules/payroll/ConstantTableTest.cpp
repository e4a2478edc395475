/*
 * Checks the table of yearly rates that the payroll schedules calculate with: how the lines of a
 * rate file are parsed, how a constant is looked up by number and year, and how the closing data
 * turns fractions into percentages. Tests load either a table of their own from a small file or
 * the program-wide table, which reads bin/procent.mal in the closing folder. That table, the
 * closing folder and the registered rate source outlive a test, so the fixture points the folder
 * at a temporary one and puts all three back. The last test reads the shipped rate file instead.
 */
#include "data/BaseBokfData.h"
#include "data/BokfData.h"
#include "data/ConstantRates.h"
#include "values/Num.h"
#include "schedules/framework/ConstantHandler.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/payroll/PayrollSchedules.h"

#include "PayrollTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;


class ConstantTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetScheduleContext();
        // The process id keeps test programs that run at the same time apart. Removing the folder
        // first drops files left by an earlier run that had the same id.
        m_folder = fs::temp_directory_path() / ("ardeno-constants-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        // WriteFile creates no folders, so bin must exist before a test writes bin/procent.mal.
        fs::create_directories(m_folder / "bin");
        m_previousFolder = GetBokfData().GetClosingFolder();
        GetBokfData().SetClosingFolder(CString(m_folder.string().c_str()));
    }
    void TearDown() override
    {
        GetBokfData().SetClosingFolder(m_previousFolder);
        // The source set by RegisterPayrollSchedules would otherwise outlive the test, and the
        // check that an unregistered table reads 0 would depend on the order of the tests.
        SetConstantRateSource(nullptr);
        ResetScheduleContext();
        fs::remove_all(m_folder);
    }
    CString WriteFile(const std::string& name, const std::string& content)
    {
        const fs::path path = m_folder / name;
        // The temporary stream closes at the end of this statement, so the content is written out
        // before the path is handed to a reader. Binary mode keeps CR LF and Ctrl-Z as given.
        std::ofstream(path, std::ios::binary) << content;
        return CString(path.string().c_str());
    }
    // A table read from a file of its own holding the text, with the version text given.
    CConstantHandler Load(const std::string& content, const char* version = "2013.1.0.0")
    {
        CConstantHandler table;
        // The version goes in before the file is read, because its year limits which years count:
        // with 2013.1.0.0 a line for 2014 gives 0.
        table.m_versionText = version;
        table.LoadConstantsFrom(WriteFile("case.mal", content));
        return table;
    }
    fs::path m_folder;
    CString m_previousFolder;
};

TEST_F(ConstantTableTest, ValueLinesAreFoundByKeywordAndYear)
{
    struct Case {
        const char* name;
        std::string file;
        const char* version;
        int id;
        int year;
        double expected;
    };
    // The year limit holds only when the version text gives a year in 2000..2038, so "x.1" and
    // "1999.1" leave 2014 and 2050 readable. 400 nines exceed the largest double, about 1.8e308,
    // and read as 0 instead of infinity. In the Ctrl-Z cases the '#' also ends the escape \x1A, as
    // it is no hex digit.
    const Case cases[] = {
        {"fixture rate", kFixture, "2013.1.0.0", 8, 2009, 0.3142},
        {"year missing", kFixture, "2013.1.0.0", 8, 2011, 0.0},
        {"lower-case keyword", "#arbetgivaravgifter 2009 0.5\r\n", "2013.1.0.0", 8, 2009, 0.5},
        {"blank inside keyword", "#ARBETGIVAR AVGIFTER 2009 0.5\r\n", "2013.1.0.0", 8, 2009, 0.0},
        {"year after version year", "#LÖNESKATT 2014 0.3\r\n", "2013.1.0.0", 7, 2014, 0.0},
        {"version year 2013 itself", "#LÖNESKATT 2013 0.3\r\n", "2013.1.0.0", 7, 2013, 0.3},
        {"version text without year", "#LÖNESKATT 2014 0.3\r\n", "x.1", 7, 2014, 0.3},
        {"version year outside 2000..2038", "#LÖNESKATT 2050 0.3\r\n", "1999.1", 7, 2050, 0.3},
        {"first of two lines wins", "#LÖNESKATT 2009 0.1\n#LÖNESKATT 2009 0.2\n", "2013.1.0.0", 7, 2009, 0.1},
        {"tab separated, LF only", "#LÖNESKATT\t2009\t0.25\n", "2013.1.0.0", 7, 2009, 0.25},
        {"quoted value", "#LÖNESKATT 2009 \"0.25\"\n", "2013.1.0.0", 7, 2009, 0.25},
        {"malformed value reads 0", "#LÖNESKATT 2009 0,2x5\n", "2013.1.0.0", 7, 2009, 0.0},
        {"value missing reads 0", "#LÖNESKATT 2009\n", "2013.1.0.0", 7, 2009, 0.0},
        {"value of 400 digits reads 0", "#LÖNESKATT 2009 " + std::string(400, '9') + "\n", "2013.1.0.0", 7, 2009, 0.0},
        {"Ctrl-Z ends the file", "#LÖNESKATT 2009 0.25\r\n\x1A#LÖNESKATT 2010 0.3\r\n", "2013.1.0.0", 7, 2010, 0.0},
        {"a line before Ctrl-Z is read", "#LÖNESKATT 2009 0.25\r\n\x1A#LÖNESKATT 2010 0.3\r\n", "2013.1.0.0", 7, 2009, 0.25},
        {"a brace group is one field", "#LÖNESKATT {2009} 0.25\r\n", "2013.1.0.0", 7, 2009, 0.25},
        {"blanks and tabs before the keyword", " \t#LÖNESKATT 2009 0.25\r\n", "2013.1.0.0", 7, 2009, 0.25},
        {"keyword of 100 000 characters is ignored",
         "#" + std::string(100000, 'A') + " 2009 0.5\n#LÖNESKATT 2009 0.25\n", "2013.1.0.0", 7, 2009, 0.25},
    };
    for (const Case& c : cases) {
        CConstantHandler table = Load(c.file, c.version);
        EXPECT_DOUBLE_EQ(table.GetConstant(c.id, c.year), c.expected) << c.name;
    }
}

TEST_F(ConstantTableTest, YearsTextsAndKeywords)
{
    // Text numbers follow the order of the #TEXT lines. The bare #text line has no value but still
    // takes number 2, so the quoted text after it is number 3. Numbers outside the list give an
    // empty text.
    CConstantHandler table = Load(std::string(kFixture) + "#TEXT \"Andra\"\r\n#text\r\n#TEXT \"a\tb  c\"\r\n#TEXT {två ord}\r\n");
    EXPECT_EQ(table.GetMinYear(), 2009);
    EXPECT_EQ(table.GetMaxYear(), 2010);
    EXPECT_STREQ(table.GetText(0), "Arbetsgivaravgifter");
    EXPECT_STREQ(table.GetText(1), "Andra");
    EXPECT_STREQ(table.GetText(2), "");
    // Quotes keep tabs and runs of blanks; a brace group is one field.
    EXPECT_STREQ(table.GetText(3), "a\tb  c");
    EXPECT_STREQ(table.GetText(4), "två ord");
    EXPECT_STREQ(table.GetText(5), "");
    EXPECT_STREQ(table.GetText(-1), "");

    // Without value lines there is no range of years, and both ends read 0.
    CConstantHandler empty = Load("");
    EXPECT_EQ(empty.GetMinYear(), 0);
    EXPECT_EQ(empty.GetMaxYear(), 0);

    EXPECT_STREQ(CConstantHandler::GetConstantKeyword(7), "LÖNESKATT");
    EXPECT_STREQ(CConstantHandler::GetConstantKeyword(55), "");
    EXPECT_STREQ(CConstantHandler::GetConstantKeyword(-1), "");
    // The whole keyword must match: the one ending in 38 is number 10, while 39 gives -1 and does
    // not fall back to the shorter ARBETGIVARAVGIFTER.
    EXPECT_EQ(CConstantHandler::FindConstantId("ARBETGIVARAVGIFTER38"), 10);
    EXPECT_EQ(CConstantHandler::FindConstantId("ARBETGIVARAVGIFTER39"), -1);
}

TEST_F(ConstantTableTest, MissingFileGivesZeroAndIsReadOnceItAppears)
{
    // This must be a reference: settings made on a copy would not reach the program-wide table
    // that the reset at the end empties.
    CConstantHandler& table = GetConstantTable();
    table.m_rateFolder = false; // the closing's bin folder
    table.m_versionText = "2013.1.0.0";
    EXPECT_DOUBLE_EQ(table.GetConstant(8, 2009), 0.0);
    EXPECT_EQ(table.GetMinYear(), 0);
    EXPECT_EQ(table.GetMaxYear(), 0);

    WriteFile("bin/procent.mal", kFixture);
    // The failed reads above do not count as loaded, so this lookup tries the file again and finds
    // the rate.
    EXPECT_DOUBLE_EQ(table.GetConstant(8, 2009), 0.3142);
    EXPECT_EQ(table.GetMaxYear(), 2010);

    // Once read, the table keeps what it read until it is loaded again.
    WriteFile("bin/procent.mal", "#ARBETGIVARAVGIFTER 2009 0.5\r\n");
    EXPECT_DOUBLE_EQ(table.GetConstant(8, 2009), 0.3142);
    // Loading replaces the old lines. If it added to them, the first line for 2009 would win and
    // the rate would stay 0.3142.
    table.LoadConstants();
    EXPECT_DOUBLE_EQ(table.GetConstant(8, 2009), 0.5);

    // A reset empties the program-wide table.
    ResetScheduleContext();
    EXPECT_EQ(GetConstantTable().GetEntryCount(), 0);
}

TEST_F(ConstantTableTest, ClosingDataReadsPercentagesThroughTheRegisteredTable)
{
    CConstantHandler& table = GetConstantTable();
    table.m_rateFolder = false;
    table.m_versionText = "2013.1.0.0";
    WriteFile("bin/procent.mal", kFixture);

    // Without the registration every constant reads 0.
    EXPECT_EQ(GetBokfData().PercentConstant(8, 2009).GetScaled(), 0);

    RegisterPayrollSchedules();
    const CBaseBokfData& data = GetBokfData();
    // The fraction 0.3142 becomes 31.42 with two decimals, while PercentConstant3 keeps three and
    // shows 24.260. Constant 13, which has no value here, gives a plain 0.
    EXPECT_EQ(data.PercentConstant(8, 2009).FormatText(0, '.'), "31.42");
    EXPECT_EQ(data.PercentConstant3(7, 2009).FormatText(0, '.'), "24.260");
    EXPECT_EQ(data.PercentConstant(9, 2010).FormatText(0, '.'), "16.00");
    EXPECT_EQ(data.PercentConstant(13, 2009).GetScaled(), 0);
    EXPECT_EQ(data.PercentConstant3(13, 2009).GetScaled(), 0);
    EXPECT_FALSE(data.PercentConstant(8, 2009).IsError());
}

// The rates the program ships in its template folder: the public figures, rates as fractions,
// base amounts and fee caps in hundreds of kronor (every reader shows them times 100).
TEST_F(ConstantTableTest, TheShippedRatesHoldThePublicFigures)
{
    CConstantHandler table;
    table.m_versionText = "2013.1.0.0";
    table.LoadConstantsFrom(ARDENO_MALL "/procent.mal");
    struct Case {
        const char* keyword;
        int year;
        double expected;
    };
    const Case cases[] = {
        {"ARBETGIVARAVGIFTER", 2006, 0.3228}, {"ARBETGIVARAVGIFTER", 2007, 0.3242}, {"ARBETGIVARAVGIFTER", 2008, 0.3242},
        {"ARBETGIVARAVGIFTER", 2009, 0.3142}, {"ARBETGIVARAVGIFTER", 2011, 0.3142}, {"ARBETGIVARAVGIFTER", 2012, 0.3142},
        {"ARBETGIVARAVGIFTER", 2013, 0.3142}, {"LÖNESKATT", 2005, 0.2426},          {"LÖNESKATT", 2013, 0.2426},
        {"Prisbasbelopp(PBB)", 2005, 394},    {"Prisbasbelopp(PBB)", 2009, 428},    {"Prisbasbelopp(PBB)", 2010, 424},
        {"Prisbasbelopp(PBB)", 2012, 440},    {"Prisbasbelopp(PBB)", 2013, 445},    {"Inkomstbasbelopp(IBB)", 2005, 423},
        {"Inkomstbasbelopp(IBB)", 2008, 463}, {"Inkomstbasbelopp(IBB)", 2012, 546}, {"Inkomstbasbelopp(IBB)", 2013, 569},
        // A keyword whose figure is not public stays out: it reads 0.
        {"UPPLUPNATFA", 2013, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(table.GetConstant(CConstantHandler::FindConstantId(c.keyword), c.year), c.expected)
            << c.keyword << " " << c.year;
    // As the schedules show them.
    EXPECT_EQ(CNum2(table.GetConstant(39, 2013) * 100.0).FormatText(0, '.'), "44500.00");
    EXPECT_EQ(CNum2(table.GetConstant(40, 2013) * 100.0).FormatText(0, '.'), "56900.00");
    EXPECT_EQ(CNum2(table.GetConstant(8, 2013) * 100.0).FormatText(0, '.'), "31.42");

    // Every value line names a keyword of the table (the file is in the program's code page,
    // so "LÖNESKATT" is found), and every constant has its text, in order.
    std::ifstream in(ARDENO_MALL "/procent.mal", std::ios::binary);
    std::string line;
    int values = 0;
    while (std::getline(in, line)) {
        // std::getline removes the LF, so a correct line still ends with its CR and a blank one
        // has length 1. That is why the count below takes only lines longer than one character.
        ASSERT_TRUE(line.empty() || line.back() == '\r') << "lines end with CR LF";
        if (line.size() > 1 && line.compare(0, 6, "#TEXT ") != 0)
            ++values;
    }
    EXPECT_EQ(table.GetEntryCount(), values);
    EXPECT_EQ(table.GetMinYear(), 2005);
    EXPECT_EQ(table.GetMaxYear(), 2013);
    EXPECT_EQ(std::string(table.GetText(8)), "Full arbetsgivaravgift (Socialavgiftslagen (2000:980))");
    // A search backwards from position 0 can match only at the start, so this compares the
    // beginning of the text and leaves its rest open.
    EXPECT_EQ(std::string(table.GetText(54)).rfind("Hyreshus, bostäder", 0), 0u);
    EXPECT_STREQ(table.GetText(55), "");
}

} // namespace
