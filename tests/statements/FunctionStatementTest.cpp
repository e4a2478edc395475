// The income statement by function over a chart in memory: distribution by base account, the
// sums, the reversed sign of the printouts, the whole-unit rounding, the stored figures and the
// keyword file.

#include "AmountsFixture.h"

#include "data/BokfData.h"
#include "data/NewClosing.h"
#include "statements/RRFunk.h"
#include "system/SieFile.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

CNum2 N(double x) { return CNum2(x); }

// Binary mode leaves the CR LF pairs as they are in the file, which the comparisons below rely on.
// A file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

class FunctionStatementTest : public AmountsTest
{
protected:
    // The figures belong to the shared bookkeeping data and the tests write names and amounts into
    // them, so they are set back to the table before each test.
    void SetUp() override
    {
        AmountsTest::SetUp();
        ResetRRFunkFiguresToTable(Figures());
    }
    // A reference and not a copy: what a test writes here is what CRRFunkData reads, and the other
    // way round.
    static CRRFunkFigures& Figures() { return GetBokfData().m_RRFunk; }
    // A row's current amount as its column-1 text gives it back.
    static CNum2 Current(const CRRFunkData& data, int row)
    {
        CNum2 amount;
        amount.ParseText(data.GetCellText(row, 1, false, false));
        return amount;
    }
};

TEST_F(FunctionStatementTest, TheRowTableHasTheTwentyTwoEntries)
{
    const auto& entries = GetRRFunkTableEntries();
    EXPECT_EQ(entries[0].swedish, "Nettoomsättning");
    EXPECT_EQ(entries[0].id, 1);
    // The blank at the end is part of the table text and has to be matched.
    EXPECT_EQ(entries[9].english, "Operating profit ");
    EXPECT_EQ(entries[17].english, "Extraordinary income and expenses ");
    // The ids do not follow the position: entry 13 has id 23 and the last entry, 21, has id 20.
    EXPECT_EQ(entries[13].id, 23);
    EXPECT_EQ(entries[21].swedish, "Årets resultat");
    EXPECT_EQ(entries[21].id, 20);
    int tabs = 0;
    for (char c : std::string(GetRRFunkRowTable().GetString()))
        tabs += c == '\t';
    // Twenty-two names joined by tabs need 21 of them, so there is no tab after the last name.
    EXPECT_EQ(tabs, 21);
}

TEST_F(FunctionStatementTest, TheConstructorBuildsTheTwentyFiveRows)
{
    CRRFunkData data;
    ASSERT_EQ(data.GetRowCount(), 25);
    const struct
    {
        int row;
        int key;
        bool sum;
        bool empty;
        const char* name;
    } cases[] = {
        {0, 2000000001, false, false, "Nettoomsättning"}, {2, 2000000003, true, false, "Bruttoresultat"},
        {3, 2000000004, false, true, ""},                 {6, 2000000007, false, false, "Forsknings- och utvecklingskostnader"},
        {12, 2000000013, false, false, "Resultat från finansiella poster"},
        {13, 2000000028, false, false, "Resultat från andelar i koncernföretag"},
        {23, 2000000031, false, false, "Övriga skatter"}, {24, 2000000027, true, false, "Årets resultat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // A key cannot be worked out from the row number. Row 12 has 2000000013, but row 13 has
        // 2000000028 and the last row 2000000027.
        EXPECT_EQ(data.GetRowKey(c.row), c.key);
        EXPECT_TRUE(IsRRFunkRowKey(data.GetRowKey(c.row)));
        EXPECT_EQ(data.IsSumRow(c.row), c.sum);
        EXPECT_EQ(data.IsEmptyRow(c.row), c.empty);
        EXPECT_EQ(data.GetRowName(c.row, 0, false), c.name);
    }
    // Language 0 gives the English names. The cell text asked for with a last argument of true
    // still holds both languages, joined by "^^".
    data.SetLanguage(0);
    EXPECT_EQ(data.GetRowName(0, 0, false), "Net sales");
    EXPECT_EQ(data.GetCellText(0, 0, false, true), "Nettoomsättning^^Net sales");
    // Out of range: nothing.
    EXPECT_EQ(data.GetRowName(25, 0, false), "");
    EXPECT_EQ(data.GetRowKey(-1), 0);
    // A row outside the table counts as not read-only, so this answer alone does not show that a
    // cell exists.
    EXPECT_FALSE(data.IsCellReadOnly(25, 0));
    // Column 1 holds the balance and is locked. Column 2 takes the typed adjustment, except on a
    // sum row, where it is locked too.
    EXPECT_TRUE(data.IsCellReadOnly(0, 1));
    EXPECT_FALSE(data.IsCellReadOnly(0, 2));
    EXPECT_TRUE(data.IsCellReadOnly(2, 2));
    // The result is an id and not a row number: this name stands on row 23.
    EXPECT_EQ(data.FindRowIdByName("Övriga skatter"), 24);
    EXPECT_EQ(data.FindRowIdByName("Saknas"), -1);
    EXPECT_EQ(CRRFunkData::GetColumnHeader(0), "Belopp i kr");
    EXPECT_EQ(CRRFunkData::GetColumnHeader(3), "Föreg. år");
    EXPECT_EQ(CRRFunkData::GetColumnHeader(2), "");
}

TEST_F(FunctionStatementTest, AccountsGoToTheRowOfTheirBaseAccount)
{
    // The number alone would suggest the sales row. The 500 must turn up on row 1, since the base
    // account decides.
    Account(3010, 0, 0, 4010)->m_BookBalance = N(500);    // number 3010, base account 4010
    Account(3011, -2000, -1500, 3011);
    Account(7510, 300, 200, 7500);                         // personnel costs: on no row
    Account(8995, 999, 0, 8995);                           // on no row
    Account(8310, -50, 0, 8310);
    CRRFunkData data;
    data.Prepare(0, false);
    EXPECT_EQ(Current(data, 0), N(-2000));
    EXPECT_EQ(Current(data, 1), N(500));
    EXPECT_EQ(Current(data, 2), N(-1500));  // Bruttoresultat: rows 0-1
    EXPECT_EQ(Current(data, 10), N(-1500)); // Rörelseresultat: rows 0-9, 7500 not among them
    // -1500 from the rows above and -50 from account 8310.
    EXPECT_EQ(Current(data, 18), N(-1550)); // rows 0-17
    EXPECT_EQ(Current(data, 24), N(-1550)); // the rows' sum, not account 8995
    EXPECT_EQ(data.GetRowAmountByName("Nettoomsättning"), N(-2000));
    // An unknown name gives an empty amount, which is not the same as zero.
    EXPECT_TRUE(data.GetRowAmountByName("Saknas").IsEmpty());
    EXPECT_EQ(data.FindRowForAccount("4010"), data.GetRow(1));
    EXPECT_EQ(data.FindRowForAccount("7500"), nullptr);
    // Numbers of three or five digits find no row.
    EXPECT_EQ(data.FindRowForAccount("999"), nullptr);
    EXPECT_EQ(data.FindRowForAccount("10000"), nullptr);

    CNum2 current, previous;
    // Account 7510 is on no row, so its amounts are reached only through this separate sum.
    EXPECT_EQ(CRRFunkData::SumPersonnelAndDepreciation(current, previous), 1);
    EXPECT_EQ(current, N(300));
    EXPECT_EQ(previous, N(200));
}

TEST_F(FunctionStatementTest, AdjustmentsAndTheReversedSign)
{
    Account(3011, -2000, 0, 3011);
    Account(4010, 800, 0, 4010);
    CRRFunkData data;
    // SetCellText answers 1 when the text was taken and 0 when it was refused. The adjustment goes
    // straight into the stored figures.
    ASSERT_EQ(data.SetCellText(1, 2, "100"), 1);   // a cost added to "Kostnad för sålda varor"
    EXPECT_EQ(data.SetCellText(1, 1, "5"), 0);     // balances are not typed in this statement
    EXPECT_EQ(Figures()[1].current, N(100));
    data.Prepare(0, false);
    // -2000 + 800 + the adjustment 100 = -1100.
    EXPECT_EQ(Current(data, 2), N(-1100));
    EXPECT_EQ(Current(data, 24), N(-1100));
    {
        // The reversal lasts as long as this object lives, hence the inner block.
        CReverseResultSignScope reversed;
        EXPECT_TRUE(IsResultSignReversed());
        data.Prepare(0, false);
        EXPECT_EQ(Current(data, 0), N(2000));     // income positive
        EXPECT_EQ(Current(data, 2), N(1100));
        CNum2 current, previous;
        data.SumAdjustments(current, previous);
        // The adjustments are reversed as well: the stored 100 comes out as -100.
        EXPECT_EQ(current, N(-100));
        // The printout's report amounts are the negated sum of balance and adjustment.
        data.Prepare(0, true);
        // The balance 800 and the adjustment 100 make 900, shown as -900.
        EXPECT_EQ(data.GetRow(1)->GetReportAmountText(false), CNum2(-900).FormatText(NUMFMT_GROUPED));
        {
            // A nested scope can switch the reversal off. When it ends, the state of the outer
            // scope comes back, not the default.
            CReverseResultSignScope off(false);
            EXPECT_FALSE(IsResultSignReversed());
        }
        EXPECT_TRUE(IsResultSignReversed());
    }
    EXPECT_FALSE(IsResultSignReversed());
}

TEST_F(FunctionStatementTest, WholeThousandsPutTheRoundingDifferenceOnAdministration)
{
    SetUnit(1);
    // Each account gives 1,4 thousand, which rounds to 1. They land on rows 4, 5 and 7.
    Account(5710, 1400, 0, 5710);  // Försäljningskostnader
    Account(6110, 1400, 0, 6110);  // Administrationskostnader
    Account(7911, 1400, 0, 7911);  // Jämförelsestörande poster
    CRRFunkData data;
    data.Prepare(4, true);
    const CString one = CNum2(1).FormatText(NUMFMT_GROUPED);
    EXPECT_EQ(data.GetRow(4)->GetReportAmountText(false), one);
    EXPECT_EQ(data.GetRow(7)->GetReportAmountText(false), one);
    // 1,4 + the difference 1 (4,2 rounds to 4, the rows to 3), rounded.
    EXPECT_EQ(data.GetRow(5)->GetReportAmountText(false), CNum2(2).FormatText(NUMFMT_GROUPED));
    // The sum row agrees with the rows as printed: 1 + 2 + 1 = 4.
    EXPECT_EQ(data.GetRow(24)->GetReportAmountText(false), CNum2(4).FormatText(NUMFMT_GROUPED));
    EXPECT_EQ(data.GetRow(10)->GetReportAmountText(false), CNum2(4).FormatText(NUMFMT_GROUPED));
}

TEST_F(FunctionStatementTest, StoredNamesAndTheNewYear)
{
    CRRFunkFigures& figures = Figures();
    EXPECT_EQ(figures[0].text, "Nettoomsättning^^Net sales");
    figures[0].text = "NETTOOMSÄTTNING";
    figures[1].text = "Egen text";
    // The name in capitals is replaced by the table's text in both languages, while a text of the
    // user's own is left alone.
    ConvertRRFunkNames(figures);
    EXPECT_EQ(figures[0].text, "Nettoomsättning^^Net sales");
    EXPECT_EQ(figures[1].text, "Egen text");

    CRRFunkData data;
    EXPECT_TRUE(data.SetRowName(0, "Intäkter", "Revenue"));
    EXPECT_EQ(figures[0].text, "Intäkter^^Revenue");
    CString swedish, english;
    EXPECT_TRUE(data.GetRowNameParts(0, swedish, english));
    EXPECT_EQ(english, "Revenue");
    EXPECT_FALSE(data.SetRowName(3, "Tom", "Empty"));  // an empty row has no name
    EXPECT_FALSE(data.SetRowName(30, "x", "y"));

    figures[4].current = N(12.5);
    figures[4].previous = N(7);
    // The current amount moves to the previous year and overwrites the 7 there. The current one
    // becomes empty, not zero, and the row texts stay.
    PrepareNewClosing();
    EXPECT_EQ(figures[4].previous, N(12.5));
    EXPECT_TRUE(figures[4].current.IsEmpty());
    EXPECT_EQ(figures[1].text, "Egen text");
}

TEST_F(FunctionStatementTest, TheKeywordFileIsATemplateFile)
{
    // The figures are counted by table entry, not by row. Entry 4 is row 5, because the empty row
    // 3 has no entry.
    Figures()[4].current = N(1234.5);
    CRRFunkData data;
    // An array and not a pointer to a literal, since mkdtemp writes the folder's real name over
    // the X's.
    char folder[] = "/tmp/rrfunkXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/rr.txt";
    ASSERT_TRUE(data.WriteKeywordFile(path.c_str()));
    const std::string bytes = ReadAll(path);
    EXPECT_EQ(bytes.find("#VERSION"), std::string::npos);
    // "#FILSLUT" and CR LF are 10 bytes, so the end mark must be the last thing in the file.
    EXPECT_EQ(bytes.rfind("#FILSLUT\r\n"), bytes.size() - 10);
    // Amounts are written with a point and two decimals. The empty previous amount still gets its
    // line, with nothing after the blank.
    EXPECT_NE(bytes.find("#RUBRIK \"Administrationskostnader^^Administrative expenses\"\r\n#NIVÅ  1\r\n"
                         "#INTERVALL  6100-6999\r\n#TILLÄGG 0 1234.50\r\n#TILLÄGG -1 \r\n"
                         "#AVRUNDNINGDIFF 0\r\n#AVRUNDNINGDIFF -1\r\n#SLUT\r\n\r\n"),
              std::string::npos);
    EXPECT_NE(bytes.find("#TOMRAD \r\n#NIVÅ  1\r\n#SLUT\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("#SUMMA \"Bruttoresultat^^Gross profit\"\r\n"), std::string::npos);
    size_t marks = 0;
    for (size_t at = bytes.find("AVRUNDNINGDIFF 0"); at != std::string::npos; at = bytes.find("AVRUNDNINGDIFF 0", at + 1))
        ++marks;
    // Only one row carries the rounding mark for the current year: the administration row, where
    // the rounding difference is put.
    EXPECT_EQ(marks, 1u);

    CBrRrTreeNodePtrList read;
    ASSERT_TRUE(read.ReadTemplateFile(path.c_str(), false, false));
    ASSERT_EQ(read.GetCount(), 26);  // the rows and the reader's end marker
    EXPECT_EQ(read.RowAt(1)->m_text, "Kostnad för sålda varor^^Costs of goods sold");
    EXPECT_EQ(read.RowAt(1)->m_level, 1);
    EXPECT_FALSE(read.RowAt(1)->m_Intervals.IsEmpty());
    EXPECT_EQ(read.RowAt(2)->m_kind, BRRR_SUM);
    EXPECT_EQ(read.RowAt(3)->m_kind, BRRR_EMPTY);
    EXPECT_EQ(read.RowAt(24)->m_kind, BRRR_SUM);
    EXPECT_EQ(read.RowAt(25)->m_kind, BRRR_END);

    // The folder does not exist, so the write must fail and leave no file behind.
    const std::string missing = std::string(folder) + "/saknas/rr.txt";
    EXPECT_FALSE(data.WriteKeywordFile(missing.c_str()));
    struct stat st;
    EXPECT_NE(stat(missing.c_str(), &st), 0);
    // The file goes first, as rmdir removes only an empty folder.
    std::remove(path.c_str());
    rmdir(folder);
}
