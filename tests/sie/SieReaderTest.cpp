// The SIE import reader over small hand-written files: accounts, balances, periods, vouchers,
// the series rules, the chart question and the one final warning.

#include "sie/ImportSieKonto.h"

#include "../data/DataTestSupport.h"

#include "platform/text/CodePage.h"
#include "system/SieFile.h"
#include "values/StrFormat.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

// The macro is wrapped in a std::string so that + joins text. Callers pass Fixture(...).c_str()
// straight into ReadSieFile; the temporary lives until that whole call has ended, so the pointer
// stays valid while the file is read. Keeping the pointer in a variable for later use would leave
// it dangling.
std::string Fixture(const char* name) { return std::string(ARDENO_FIXTURES) + "/sie/" + name; }

std::string ReadAll(const std::string& path)
{
    // Binary mode keeps each CR LF as it stands on disk, so the result can be compared byte for
    // byte with what a test wrote. A stream that does not open gives an empty string, not an
    // exception.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Sets the closing that the readings are measured against: the calendar year 2012 with 2011 before
// it, held in the shared object from GetBokfData(). Tests that read one file use the member
// importer and the inherited boxes; tests that loop over cases make a new importer and a new
// CScriptedMessageBoxes in each round, so that accounts, refusals and shown boxes of one case
// cannot count in the next.
class SieReaderTest : public DataTest
{
protected:
    void SetUp() override
    {
        // The base set-up goes first, so that nothing it does can replace the dates and series
        // written below.
        DataTest::SetUp();
        CBokfData& data = GetBokfData();
        // These dates are the bounds that count when ReadSieFile gets empty bound texts. With them
        // a #PSALDO of 201301 lies outside the year, and a voucher dated after 2012-12-31 is left
        // out. Moving them changes the expected sums of many tests that never mention a date
        // themselves.
        data.m_FiscalYearStart.SetDate(2012, 1, 1);
        // The period ends with the fiscal year, so an unbounded reading is one of the whole year.
        // The half-year and nine-month tests shorten it through the bound arguments and leave this
        // date alone.
        data.m_PeriodEnd.SetDate(2012, 12, 31);
        data.m_FiscalYearEnd.SetDate(2012, 12, 31);
        data.m_PrevYearStart.SetDate(2011, 1, 1);
        data.m_PrevPeriodEnd.SetDate(2011, 12, 31);
        data.m_PrevYearEnd.SetDate(2011, 12, 31);
        data.m_BookedSeries = "A";
        // The series conflict in reader-unbooked-series.se depends on this very name: its vouchers
        // are in series BE, and the refusal quotes the name in brackets. Another value here would
        // let that file through.
        data.m_UnbookedSeries = "BE";
    }

    // Reads with the closing's own bounds; null chart argument unless one is given.
    bool Read(const std::string& path, int* chartType = nullptr, CString* fiscalYear = nullptr)
    {
        // The five texts are, in order, the start and end of this year's range, the start and end
        // of last year's, and one that is empty in every call here. An empty range text means the
        // date from SetUp, and a null chart pointer means that no chart question is asked.
        return importer.ReadSieFile(path.c_str(), chartType, "", "", "", "", "", fiscalYear);
    }

    // The texts of every box shown, in order.
    std::vector<CString> Texts() const
    {
        // Reads the fixture's own boxes. A test that has opened a CScriptedMessageBoxes of its own
        // collects the texts from that object instead.
        std::vector<CString> texts;
        for (const MessageBoxRequest& r : boxes.Shown())
            texts.push_back(r.text);
        return texts;
    }

    // GoogleTest builds a new fixture object for each test, so this importer starts empty every
    // time. It is meant for one reading per test.
    CImportSIEKonto importer;
};

// Balances are compared as text with two decimals, a point and no grouping, so an expectation is
// written "1300.00" even where the file says 1300. A difference in the second decimal shows, and a
// failure prints the amount in readable form.
CString Amount(const CNum& n) { return n.FormatText(NUMFMT_PLAIN, '.', NUMCHAR_NONE); }

// ---- accounts and balances, one small file each -----------------------------------------------

struct AccountCase
{
    const char* file;
    bool result;
    // The boxes shown, in order (the final warning included).
    std::vector<const char*> texts;
    // Runs after the result and the boxes have been compared. An ASSERT that fails in here returns
    // from the lambda only: the loop goes on with the next file, so one bad file does not hide the
    // others.
    std::function<void(const CImportSIEKonto&)> check;
};

// The texts are compared as a whole list, so a box too many, a missing one or two in the wrong
// order fails the case as surely as a wrong word does.
TEST_F(SieReaderTest, AccountFilesGiveTheirAccountsAndOneWarning)
{
    const AccountCase cases[] = {
        {"reader-twice.se", true,
         {"Varning:\n\nFöljande konton förekom flera gånger: 1510\n\nKontoplanen och dess saldon bör kontrolleras!"},
         [](const CImportSIEKonto& im) {
             // 1510 stands in the file twice but takes one place in the account list, and the
             // repetition is told in the warning. The count is asserted before FindAccount is
             // dereferenced.
             ASSERT_EQ(im.GetAccountCount(), 2);
             EXPECT_EQ(im.FindAccount(1510)->m_Name, "Kundfordringar");
             EXPECT_EQ(Amount(im.FindAccount(1930)->m_ClosingBalance), "250.50");
         }},
        {"reader-seven-digit.se", true,
         {"Kan ej spara konto 1234567 p g a att kontonumret har fler än 6 siffror.\r\nKontoplanen och dess siffror bör "
          "kontrolleras.",
          "Varning:\n\nFöljande konton gick ej att importera: 1234567\n\nKontoplanen och dess saldon bör kontrolleras!"},
         [](const CImportSIEKonto& im) {
             // The account with seven digits is dropped and not shortened to fit, so 1930 is the
             // one account left and sits at index 0. The number is told twice, first when it is
             // met and then again in the final warning.
             ASSERT_EQ(im.GetAccountCount(), 1);
             EXPECT_EQ(im.GetAccount(0)->m_Number, 1930);
         }},
        {"reader-ib-differs.se", true,
         {"Varning:\n\nFöljande konton hade olika UB fg. år och IB akt. år: 1930\n\nKontoplanen och dess saldon bör "
          "kontrolleras!"},
         [](const CImportSIEKonto& im) {
             const CImpKonto* bank = im.FindAccount(1930);
             // Last year's closing balance is last year's; this year's differing opening
             // balance is this year's own, with the PSALDO.
             EXPECT_EQ(Amount(bank->m_PrevYearBalance), "100.00");
             EXPECT_EQ(Amount(bank->m_PeriodBalance), "230.00");
             const CImpKonto* customers = im.FindAccount(1510);
             EXPECT_TRUE(customers->m_HasPrevYearBalance);
             EXPECT_EQ(Amount(customers->m_PrevYearBalance), "40.00");
             EXPECT_EQ(Amount(customers->m_PeriodBalance), "40.00");
             EXPECT_TRUE(im.IsPeriodMode());
         }},
        {"reader-bad-amount.se", true,
         {"Varning:\n\nFöljande konton har belopp som inte kunde läsas: 1510, 1930\n\nKontoplanen och dess saldon bör "
          "kontrolleras!"},
         [](const CImportSIEKonto& im) {
             // An amount that cannot be read is kept as an error value in the account and not
             // turned into 0, which would pass for a real balance. The error stays with its own
             // field: 2440 in the same file keeps its -300.00.
             EXPECT_TRUE(im.FindAccount(1930)->m_ClosingBalance.IsError());
             EXPECT_TRUE(im.FindAccount(1510)->m_PeriodBalance.IsError());
             EXPECT_EQ(Amount(im.FindAccount(2440)->m_ClosingBalance), "-300.00");
         }},
        {"reader-no-name.se", true,
         {"Varning:\n\nFöljande konton saknar benämning: 1510, 1930\n\nKontoplanen och dess saldon bör kontrolleras!"},
         [](const CImportSIEKonto& im) {
             // A missing name costs an account only a mention in the warning. It stays in the list
             // with its other data, as the field code of the nameless 1930 shows.
             EXPECT_EQ(im.GetAccountCount(), 3);
             EXPECT_EQ(im.FindAccount(1930)->m_FieldCode1, 7281);
             EXPECT_EQ(im.FindAccount(2440)->m_Name, "Leverantörer");
         }},
    };
    for (const AccountCase& c : cases) {
        SCOPED_TRACE(c.file);
        // Made before the reading and kept for this round only, so that Shown() holds this file's
        // boxes and no others.
        CScriptedMessageBoxes caseBoxes;
        CImportSIEKonto im;
        EXPECT_EQ(im.ReadSieFile(Fixture(c.file).c_str(), nullptr, "", "", "", "", "", nullptr), c.result);
        std::vector<CString> shown;
        for (const MessageBoxRequest& r : caseBoxes.Shown())
            shown.push_back(r.text);
        // The conversion to CString makes both sides the same type, so the comparison is of the
        // texts and not of character pointers.
        std::vector<CString> expected(c.texts.begin(), c.texts.end());
        EXPECT_EQ(shown, expected);
        c.check(im);
    }
}

// Each year's balances come from their own records, in whatever order the file gives them: the
// previous year's from #UB/#RES -1, this year's opening balance from #IB 0. Where the year change
// moved last year's result into 2099 (#IB 0 holds it, #UB -1 does not), the warning says why the
// difference is harmless; any other difference still asks for a check.
TEST_F(SieReaderTest, EachYearsBalancesComeFromTheirOwnRecords)
{
    // The cases add only balance records to this head. It names all four accounts, so no warning
    // about missing names can mix with the one about differing balances.
    const char* const head = "#SIETYP 4\r\n#RAR 0 20120101 20121231\r\n#RAR -1 20110101 20111231\r\n"
                             "#KONTO 1930 \"Bank\"\r\n#KONTO 2091 \"Balanserat\"\r\n#KONTO 2099 \"Resultat\"\r\n"
                             "#KONTO 3010 \"Sales\"\r\n";
    struct Case
    {
        const char* what;
        const char* records;
        const char* prev2099;    // the previous year's 2099
        const char* opening2099; // this year's opening balance of 2099
        const char* warning;     // empty: none
    };
    // What decides is whether the difference on 2099 equals last year's result. #IB 0 -1500
    // against #UB -1 0 differs by -1500, and #RES -1 sums to -1500: harmless. With #IB 0 -1000 the
    // difference is -1000, which the result does not explain, so a check is asked for. The amount
    // is written as two literals after \xA0 because a hex escape would otherwise take the digits
    // 500 into itself.
    const Case cases[] = {
        {"the result moved at the year change, #IB before #UB",
         "#IB 0 1930 1500\r\n#IB 0 2099 -1500\r\n#UB -1 1930 1500\r\n#UB -1 2099 0\r\n#RES -1 3010 -1500\r\n",
         "0.00", "-1500.00",
         "Varning:\n\nFöljande konton hade olika UB fg. år och IB akt. år: 2099\n\nSkillnaden är föregående års resultat, "
         "1\xA0" "500,00 kr, som vid årsskiftet förts till eget kapital. Föregående års saldon läses från UB fg. år och "
         "årets ingående saldon från IB akt. år, så skillnaden påverkar inte bokslutet."},
        {"the result moved at the year change, #UB before #IB",
         "#UB -1 1930 1500\r\n#UB -1 2099 0\r\n#RES -1 3010 -1500\r\n#IB 0 1930 1500\r\n#IB 0 2099 -1500\r\n",
         "0.00", "-1500.00",
         "Varning:\n\nFöljande konton hade olika UB fg. år och IB akt. år: 2099\n\nSkillnaden är föregående års resultat, "
         "1\xA0" "500,00 kr, som vid årsskiftet förts till eget kapital. Föregående års saldon läses från UB fg. år och "
         "årets ingående saldon från IB akt. år, så skillnaden påverkar inte bokslutet."},
        {"the result already in 2099 of #UB -1",
         "#IB 0 1930 1500\r\n#IB 0 2099 -1500\r\n#UB -1 1930 1500\r\n#UB -1 2099 -1500\r\n#RES -1 3010 -1500\r\n",
         "-1500.00", "-1500.00", ""},
        {"a difference that is not last year's result",
         "#IB 0 1930 1500\r\n#IB 0 2099 -1000\r\n#UB -1 1930 1500\r\n#UB -1 2099 0\r\n#RES -1 3010 -1500\r\n",
         "0.00", "-1000.00",
         "Varning:\n\nFöljande konton hade olika UB fg. år och IB akt. år: 2099\n\nKontoplanen och dess saldon bör "
         "kontrolleras!"},
        {"only #IB 0: it stands in for the previous year", "#IB 0 1930 1500\r\n#IB 0 2099 -1500\r\n", "-1500.00",
         "-1500.00", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder.File("years.se");
        WriteBytes(path, std::string(head) + c.records);
        CScriptedMessageBoxes caseBoxes;
        CImportSIEKonto im;
        EXPECT_TRUE(im.ReadSieFile(path.c_str(), nullptr, "", "", "", "", "", nullptr));
        const CImpKonto* result = im.FindAccount(2099);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(Amount(result->m_PrevYearBalance), c.prev2099);
        // The files hold no #PSALDO and no vouchers, so nothing is added to the opening balance
        // and m_PeriodBalance is the #IB 0 amount itself.
        EXPECT_EQ(Amount(result->m_PeriodBalance), c.opening2099);
        // The bank is 1500 in all five cases: from #UB -1 in the first four, and from #IB 0 in the
        // last, where no record of the previous year exists.
        EXPECT_EQ(Amount(im.FindAccount(1930)->m_PrevYearBalance), "1500.00");
        std::vector<CString> shown;
        for (const MessageBoxRequest& r : caseBoxes.Shown())
            shown.push_back(r.text);
        // An empty text means that no box at all may come. GoogleTest evaluates what is streamed
        // after EXPECT_TRUE only when the check fails, so front() is reached only when there is a
        // text to print.
        if (*c.warning)
            EXPECT_EQ(shown, std::vector<CString>{CString(c.warning)});
        else
            EXPECT_TRUE(shown.empty()) << shown.front().str();
    }
}

// ---- the year's balances of the four types ------------------------------------------------------

// One company's year 2012 as four exports write it. The balances stated once, by hand:
//   1930 Bank          2011 ends  800, 2012 opens  800, moves +600 in March and -100 in September: 1300
//   2081 Aktiekapital  -500 both years, no movement
//   2099 Resultat      -300 both years (last year's result, not yet disposed of)
//   3010 Försäljning   2011 -300 (June), 2012 -400 (March) and -300 (September): -700
//   6110 Kontor        2011 0, 2012 200 (September)
// The files of periods write their periods of 2012 but, as many exporters do, not those of
// 2011: only the closing records tell what 2011 ended with.
const char kCompanyHead[] = "#FLAGGA 0\r\n#FORMAT PC8\r\n#FNAMN \"Provbolaget AB\"\r\n#ORGNR 556000-0001\r\n"
                            "#RAR 0 20120101 20121231\r\n#RAR -1 20110101 20111231\r\n#KPTYP BAS2013\r\n"
                            "#KONTO 1930 \"Bank\"\r\n#KONTO 2081 \"Aktiekapital\"\r\n#KONTO 2099 \"Resultat\"\r\n"
                            "#KONTO 3010 \"F\x94rs\x84ljning\"\r\n#KONTO 6110 \"Kontor\"\r\n";
// This year adds up to zero: 1300 - 500 - 300 - 700 + 200. Last year's balance accounts do so by
// themselves, 800 - 500 - 300, because 2099 already holds the result that 3010 shows as #RES -1.
// Each #IB 0 equals its #UB -1, so no difference between the years is there to warn about. A
// changed amount must keep both sums.
const char kCompanyClosingRecords[] =
    "#IB 0 1930 800.00\r\n#IB 0 2081 -500.00\r\n#IB 0 2099 -300.00\r\n"
    "#UB -1 1930 800.00\r\n#UB -1 2081 -500.00\r\n#UB -1 2099 -300.00\r\n"
    "#UB 0 1930 1300.00\r\n#UB 0 2081 -500.00\r\n#UB 0 2099 -300.00\r\n"
    "#RES -1 3010 -300.00\r\n#RES -1 6110 0.00\r\n#RES 0 3010 -700.00\r\n#RES 0 6110 200.00\r\n";
// These agree with the closing records: 1930 is 800 + 600 - 100 = 1300, 3010 is -400 - 300 = -700,
// and 6110 is 200. If one amount drifted, the warning about a #UB or #RES that is not opening
// balance plus periods would appear, and the tests that expect no box would fail.
const char kCompanyPeriods[] = "#IB -1 1930 800.00\r\n#IB -1 2081 -500.00\r\n#IB -1 2099 -300.00\r\n"
                               "#PSALDO 0 201203 1930 {} 600.00\r\n#PSALDO 0 201209 1930 {} -100.00\r\n"
                               "#PSALDO 0 201203 3010 {} -400.00\r\n#PSALDO 0 201209 3010 {} -300.00\r\n"
                               "#PSALDO 0 201209 6110 {} 200.00\r\n";

// One table of expected balances serves all four types, so a type that reads the company
// differently fails against the same numbers as the rest. What varies is which records the file
// has and in what order they come.
TEST_F(SieReaderTest, TheFourTypesOfOneCompanyGiveTheSameBalances)
{
    const std::string head = kCompanyHead;
    // Each body carries a trap. In SIE 3 the periods stand before the closing records, and the
    // extra -400.00 belongs to object 10; counted for the account it would make 3010 -1100.00. In
    // SIE 4 the voucher's 200.00 is already part of #RES 0; added to it, 6110 would become 400.00.
    const struct
    {
        const char* what;
        std::string body;
    } files[] = {
        {"SIE 1", "#SIETYP 1\r\n" + std::string(kCompanyClosingRecords)},
        {"SIE 2", "#SIETYP 2\r\n" + std::string(kCompanyClosingRecords) + kCompanyPeriods},
        // An object's period is the object's, not the account's.
        {"SIE 3", "#SIETYP 3\r\n#DIM 1 \"Kst\"\r\n#OBJEKT 1 \"10\" \"Butik\"\r\n" + std::string(kCompanyPeriods) +
                      "#PSALDO 0 201203 3010 {1 \"10\"} -400.00\r\n" + kCompanyClosingRecords},
        {"SIE 4", "#SIETYP 4\r\n" + std::string(kCompanyClosingRecords) +
                      "#VER A 1 20120915 \"Kontor\"\r\n{\r\n#TRANS 6110 {} 200.00\r\n#TRANS 1930 {} -200.00\r\n}\r\n"},
    };
    const struct
    {
        int number;
        const char* year;
        const char* previous;
    } expected[] = {
        {1930, "1300.00", "800.00"}, {2081, "-500.00", "-500.00"}, {2099, "-300.00", "-300.00"},
        {3010, "-700.00", "-300.00"}, {6110, "200.00", "0.00"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        TempFolder folder;
        const std::string path = folder.File("bolaget.se");
        WriteBytes(path, head + file.body);
        CScriptedMessageBoxes caseBoxes;
        CImportSIEKonto im;
        // Makes the reading that of a closing's source, the stricter role: a file without usable
        // balances is then refused and not read as far as it goes. These four files must pass it
        // without a box.
        im.SetClosingSource(true);
        ASSERT_TRUE(im.ReadSieFile(path.c_str(), nullptr, "", "", "", "", "", nullptr));
        EXPECT_TRUE(caseBoxes.Shown().empty()) << caseBoxes.LastText().str();
        ASSERT_EQ(im.GetAccountCount(), 5);
        for (const auto& account : expected) {
            SCOPED_TRACE(account.number);
            const CImpKonto* read = im.FindAccount(account.number);
            ASSERT_NE(read, nullptr);
            // The importer is asked which balance counts, and no field of the account is read
            // directly. SIE 1 has only closing records while SIE 2 and 3 have periods as well, so
            // a single field would not carry the same meaning in all four readings.
            EXPECT_EQ(Amount(im.GetCountingBalance(*read)), account.year);
            EXPECT_EQ(Amount(im.GetCountingPrevYearBalance(*read)), account.previous);
        }
    }
}

// A half year's report reads the six months' balances from the periods, of a SIE 3 file and of a
// SIE 4 file that holds the same records beside its vouchers; read for the whole year, the SIE 4
// file's closing records count, as they always did. The file's closing records are the balances at
// its export in September, the periods' March the half year's.
TEST_F(SieReaderTest, TheHalfYearsBalancesComeFromThePeriodsOfASie3OrASie4File)
{
    // The two records of March 2011 give last year a movement to find. Taken to the end of 2011
    // they would make the bank 800 + 150 = 950, which is not its #UB -1 of 800; still no case
    // expects a warning, since the half-year readings stop at June and the whole-year reading goes
    // by the closing records.
    const std::string records = std::string(kCompanyClosingRecords) + kCompanyPeriods +
                                "#PSALDO -1 201103 1930 {} 150.00\r\n#PSALDO -1 201103 3010 {} -150.00\r\n";
    // Dated in September, after the half year's end. The SIE 4 half-year case must therefore give
    // the same amounts as the SIE 3 case, whose text has no voucher at all.
    const std::string vouchers = "#VER A 1 20120915 \"Kontor\"\r\n{\r\n#TRANS 6110 {} 200.00\r\n#TRANS 1930 {} -200.00\r\n}\r\n";
    const struct
    {
        const char* what;
        std::string body;
        const char *end, *previousEnd;
        // The same SIE 4 text is read in both modes, so the type alone does not settle it: with an
        // end in June the periods count, and with the whole year the closing records do.
        bool periodMode;
        // 1930 and 3010: this period's balance and last year's period's.
        const char *bank, *sales, *previousBank, *previousSales;
    } cases[] = {
        // 1930: 800 + 600 (March); 3010: -400. Last year: 800 + 150 and -150.
        {"SIE 3, six months", "#SIETYP 3\r\n" + records, "20120630", "20110630", true, "1400.00", "-400.00", "950.00",
         "-150.00"},
        {"SIE 4, six months", "#SIETYP 4\r\n" + records + vouchers, "20120630", "20110630", true, "1400.00", "-400.00",
         "950.00", "-150.00"},
        {"SIE 4, the year", "#SIETYP 4\r\n" + records + vouchers, "", "", false, "1300.00", "-700.00", "800.00",
         "-300.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder.File("bolaget.se");
        WriteBytes(path, std::string(kCompanyHead) + c.body);
        CScriptedMessageBoxes caseBoxes;
        CImportSIEKonto im;
        im.SetClosingSource(true);
        // Only the two end dates are given. The empty starts leave the first days of 2012 and 2011
        // from SetUp in force.
        ASSERT_TRUE(im.ReadSieFile(path.c_str(), nullptr, "", c.end, "", c.previousEnd, "", nullptr));
        EXPECT_TRUE(caseBoxes.Shown().empty()) << caseBoxes.LastText().str();
        EXPECT_EQ(im.IsPeriodMode(), c.periodMode);
        const CImpKonto* bank = im.FindAccount(1930);
        const CImpKonto* sales = im.FindAccount(3010);
        // Both accounts are dereferenced in each line below, so a missing one has to stop the test
        // here.
        ASSERT_TRUE(bank && sales);
        EXPECT_EQ(Amount(im.GetCountingBalance(*bank)), c.bank);
        EXPECT_EQ(Amount(im.GetCountingBalance(*sales)), c.sales);
        EXPECT_EQ(Amount(im.GetCountingPrevYearBalance(*bank)), c.previousBank);
        EXPECT_EQ(Amount(im.GetCountingPrevYearBalance(*sales)), c.previousSales);
    }
}

// A half year's file of periods without #IB -1: its periods of last year are movements, so the
// bank's balance at last year's June is its #UB -1 less the months after June. By hand: 1930
// closes 2011 at 800 and moves +150 in March and +150 in December: 800 - 150 = 650 at June,
// whatever the file gives of it on an object; with #IB -1 500 it is 500 + 150 = 650 as before.
// 3010 closes with #RES -1 (a result account): its March, -150, as always.
TEST_F(SieReaderTest, LastYearsHalfYearBalanceWithoutItsOpeningBalanceIsItsClosingLessTheLaterMonths)
{
    // This year's side is the same in all cases: the bank opens at 800 and moves +600 in March,
    // 1400 at June. #UB 0 says 1300, which belongs to a later date and must not be taken for the
    // half year.
    const std::string head = std::string(kCompanyHead) +
                             "#SIETYP 3\r\n#IB 0 1930 800.00\r\n#UB 0 1930 1300.00\r\n#UB -1 1930 800.00\r\n"
                             "#RES -1 3010 -300.00\r\n#PSALDO 0 201203 1930 {} 600.00\r\n"
                             "#PSALDO 0 201203 3010 {} -400.00\r\n";
    // The December records are the later months that have to be taken off. Without #IB -1 the bank
    // goes backwards from its closing balance: 800 - 150 = 650. With March alone in the file there
    // would be nothing after June to subtract, and 800 would come out.
    const std::string months = "#PSALDO -1 201103 1930 {} 150.00\r\n#PSALDO -1 201112 1930 {} 150.00\r\n"
                               "#PSALDO -1 201103 3010 {} -150.00\r\n#PSALDO -1 201112 3010 {} -150.00\r\n";
    // The object's December of 999.00 would make the bank 800 - 150 - 999 = -349 if it were
    // counted for the account. In the last case the opening balance is chosen so that both ways
    // agree: 500 + 150 gives 650 at June, and another 150 gives the 800 of #UB -1.
    const struct
    {
        const char* what;
        std::string body;
    } cases[] = {
        {"no #IB -1", months},
        {"no #IB -1, a December on an object besides", months + "#PSALDO -1 201112 1930 {1 \"10\"} 999.00\r\n"},
        {"#IB -1 given", "#IB -1 1930 500.00\r\n" + months},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder.File("halvar.se");
        WriteBytes(path, head + c.body);
        CScriptedMessageBoxes caseBoxes;
        CImportSIEKonto im;
        im.SetClosingSource(true);
        ASSERT_TRUE(im.ReadSieFile(path.c_str(), nullptr, "", "20120630", "", "20110630", "", nullptr));
        EXPECT_TRUE(caseBoxes.Shown().empty()) << caseBoxes.LastText().str();
        const CImpKonto* bank = im.FindAccount(1930);
        const CImpKonto* sales = im.FindAccount(3010);
        ASSERT_TRUE(bank && sales);
        EXPECT_EQ(Amount(im.GetCountingBalance(*bank)), "1400.00");
        // One expected amount for both ways of reaching it, backwards from the closing balance or
        // forwards from the opening balance.
        EXPECT_EQ(Amount(im.GetCountingPrevYearBalance(*bank)), "650.00");
        EXPECT_EQ(Amount(im.GetCountingPrevYearBalance(*sales)), "-150.00");
    }
}

// Where a file of periods says two things of a year's end, the closing record counts and the
// warning names the account; where the periods end before the year does (a closing of the
// first nine months), the periods are the balance and the year's end is not asked about.
TEST_F(SieReaderTest, AClosingRecordThatThePeriodsDoNotReachIsNamedAndCounts)
{
    // The %s is filled with the account numbers of the case by StrFormat further down. Any other
    // percent sign put into this text would be taken as a format too.
    const char* const warning = "Varning:\n\nFöljande konton har ett UB eller RES som inte är IB plus periodernas "
                                "saldon (UB och RES har lästs in): %s\n\nKontoplanen och dess saldon bör kontrolleras!";
    // The sums to compare: 800 + 300 = 1100 against #UB 1300, 800 + 0 = 800 against 1300, and -100
    // against #RES -1 -300. In each the closing record is the balance and the account is named.
    // 800 + 500 = 1300 agrees and is silent. With the end at September the 200 of November falls
    // outside, so 800 + 300 = 1100 is the balance and #UB 1300 is not compared.
    const struct
    {
        const char* what;
        const char* records;
        const char* periodEnd;  // the bound of this year's periods
        int number;
        const char* year;
        const char* previous;
        const char* named;  // the accounts the warning names; empty: no warning
    } cases[] = {
        {"this year's #UB above #IB and the periods (800 + 300)",
         "#IB 0 1930 800\r\n#UB 0 1930 1300\r\n#PSALDO 0 201203 1930 {} 300\r\n", "20121231", 1930, "1300.00", "800.00",
         "1930"},
        {"periods written as zeros", "#IB 0 1930 800\r\n#UB 0 1930 1300\r\n#PSALDO 0 201203 1930 {} 0\r\n",
         "20121231", 1930, "1300.00", "800.00", "1930"},
        {"last year's #RES against its periods (-100)",
         "#IB -1 1930 800\r\n#RES -1 3010 -300\r\n#PSALDO -1 201106 3010 {} -100\r\n#RES 0 3010 -50\r\n"
         "#PSALDO 0 201203 3010 {} -50\r\n",
         "20121231", 3010, "-50.00", "-300.00", "3010"},
        {"the periods agree with the closing records",
         "#IB 0 1930 800\r\n#UB 0 1930 1300\r\n#PSALDO 0 201203 1930 {} 500\r\n", "20121231", 1930, "1300.00", "800.00",
         ""},
        {"a file without periods: the closing record alone", "#IB 0 1930 800\r\n#UB 0 1930 1300\r\n", "20121231", 1930,
         "1300.00", "800.00", ""},
        {"the first nine months: the periods up to September",
         "#IB 0 1930 800\r\n#UB 0 1930 1300\r\n#PSALDO 0 201203 1930 {} 300\r\n#PSALDO 0 201211 1930 {} 200\r\n",
         "20120930", 1930, "1100.00", "800.00", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder.File("perioder.se");
        // #UB -1 on 1930 is shared by all cases and equals the 800 that the records open with, so
        // 1930 differs between the years in none of them and the only possible warning is the one
        // under test.
        WriteBytes(path, std::string("#FLAGGA 0\r\n#SIETYP 2\r\n#RAR 0 20120101 20121231\r\n#RAR -1 20110101 20111231\r\n"
                                     "#KONTO 1930 \"Bank\"\r\n#KONTO 3010 \"Sales\"\r\n#UB -1 1930 800\r\n") +
                             c.records);
        CScriptedMessageBoxes caseBoxes;
        CImportSIEKonto im;
        // All four range bounds are written out here, unlike in most tests, so the end of this
        // year's periods is the one thing that changes between the cases.
        ASSERT_TRUE(im.ReadSieFile(path.c_str(), nullptr, "20120101", c.periodEnd, "20110101", "20111231", "", nullptr));
        const CImpKonto* account = im.FindAccount(c.number);
        ASSERT_NE(account, nullptr);
        EXPECT_EQ(Amount(im.GetCountingBalance(*account)), c.year);
        EXPECT_EQ(Amount(im.GetCountingPrevYearBalance(*account)), c.previous);
        std::vector<CString> shown;
        for (const MessageBoxRequest& r : caseBoxes.Shown())
            shown.push_back(r.text);
        if (*c.named)
            EXPECT_EQ(shown, std::vector<CString>{StrFormat(warning, c.named)});
        else
            EXPECT_TRUE(shown.empty()) << shown.front().str();
    }
}

// Last year's closing balance in a file of periods: the account's #UB -1; without one, its #IB -1
// plus its #PSALDO -1; an #IB -1 with neither is not what last year ended with (exporters leave
// out the #UB -1 of an account that ended at 0), so it counts as 0 and the warning names it.
// Stated by hand: 1930 opens at 1000, moves +800 in March and closes at 1800 (#UB -1); 1510 opens
// at 500 and moves -200 in June, no #UB -1: 300; 2610 and 2640 open at -98 020,25 and 37 451,06
// with nothing after: 0 both; 2440 opens at 0: 0, nothing to name.
TEST_F(SieReaderTest, LastYearsClosingBalanceOfAFileOfPeriodsIsNeverItsOpeningBalanceAlone)
{
    // The accounts are consistent where they have records: 1000 + 800 = 1800 is both #UB -1 and
    // #IB 0 of 1930, and 500 - 200 = 300 is #IB 0 of 1510. Only 2610 and 2640 are left to warn
    // about. "Utg\x86" is cut off before "ende" because e is a hex digit and would be taken into
    // the escape; in "Leverant\x94rer" the r ends it by itself.
    const std::string records =
        "#RAR 0 20120101 20121231\r\n#RAR -1 20110101 20111231\r\n"
        "#KONTO 1510 \"Kunder\"\r\n#KONTO 1930 \"Bank\"\r\n#KONTO 2440 \"Leverant\x94rer\"\r\n"
        "#KONTO 2610 \"Utg\x86" "ende moms\"\r\n#KONTO 2640 \"Ing\x86" "ende moms\"\r\n"
        "#IB -1 1930 1000.00\r\n#PSALDO -1 201103 1930 {} 800.00\r\n#UB -1 1930 1800.00\r\n"
        "#IB -1 1510 500.00\r\n#PSALDO -1 201106 1510 {} -200.00\r\n"
        "#IB -1 2610 -98020.25\r\n#IB -1 2640 37451.06\r\n#IB -1 2440 0.00\r\n"
        "#IB 0 1930 1800.00\r\n#UB 0 1930 1900.00\r\n#PSALDO 0 201202 1930 {} 100.00\r\n"
        "#IB 0 1510 300.00\r\n#UB 0 1510 300.00\r\n";
    // 2440 comes out as 0.00 like the two VAT accounts, but its #IB -1 is 0 as well: nothing was
    // replaced, so it must not be in the warning's list.
    const struct
    {
        int number;
        const char* previous;
    } expected[] = {{1930, "1800.00"}, {1510, "300.00"}, {2610, "0.00"}, {2640, "0.00"}, {2440, "0.00"}};
    // The rule belongs to files of periods as such, so the same records have to give the same
    // balances and the same single warning under both types.
    for (const char* type : {"2", "3"}) {
        SCOPED_TRACE(std::string("SIE ") + type);
        TempFolder folder;
        const std::string path = folder.File("perioder.se");
        WriteBytes(path, std::string("#FLAGGA 0\r\n#FORMAT PC8\r\n#SIETYP ") + type + "\r\n" + records);
        CScriptedMessageBoxes caseBoxes;
        CImportSIEKonto im;
        im.SetClosingSource(true);
        ASSERT_TRUE(im.ReadSieFile(path.c_str(), nullptr, "", "", "", "", "", nullptr));
        for (const auto& account : expected) {
            SCOPED_TRACE(account.number);
            const CImpKonto* read = im.FindAccount(account.number);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(Amount(im.GetCountingPrevYearBalance(*read)), account.previous);
        }
        // This year is untouched by the missing records of last year: 1800 + 100 = 1900, which is
        // also the #UB 0.
        EXPECT_EQ(Amount(im.GetCountingBalance(*im.FindAccount(1930))), "1900.00");
        std::vector<CString> shown;
        for (const MessageBoxRequest& r : caseBoxes.Shown())
            shown.push_back(r.text);
        EXPECT_EQ(shown, std::vector<CString>{CString(
                             "Varning:\n\nFöljande konton har IB fg. år men varken UB fg. år eller perioder fg. år, så "
                             "föregående års utgående saldo är okänt och har satts till 0: 2610, 2640\n\nKontoplanen och "
                             "dess saldon bör kontrolleras!")});
    }
}

// A SIE 4 file of vouchers and the balance sheet's #IB and #UB but no #RES of the year. By hand:
// 1930 opens at 1000; A 1 +500 against 3010; A 2 -200 against 6110; A 3 +100 whose row on 3010
// was removed (#BTRANS) and added on 3040 (#RTRANS, with its #TRANS copy): 1000 + 500 - 200 + 100
// = 1400. The results are then 3010 -500, 3040 -100 and 6110 200; the removed row counts nowhere.
TEST_F(SieReaderTest, ASie4FileWithoutResTakesTheResultsFromVouchersThatCoverTheYear)
{
    // 3040 is left out of the chart on purpose. It turns up only in voucher A 3, so it must get an
    // account with a balance from there and then be named as lacking a name.
    const std::string head = "#FLAGGA 0\r\n#SIETYP 4\r\n#RAR 0 20120101 20121231\r\n#KONTO 1930 \"Bank\"\r\n"
                             "#KONTO 3010 \"F\x94rs\x84ljning\"\r\n#KONTO 6110 \"Kontor\"\r\n#IB 0 1930 1000.00\r\n";
    // A 3 balances only when its rows are counted by kind: +100 on 1930, nothing for the removed
    // row on 3010, and -100 once for the added row and its copy on 3040. Counting the removed row,
    // or the copy as well, would leave the voucher at -100.
    const std::string vouchers =
        "#VER A 1 20120301 \"Kassa\"\r\n{\r\n#TRANS 1930 {} 500.00\r\n#TRANS 3010 {} -500.00\r\n}\r\n"
        "#VER A 2 20120915 \"Kontor\"\r\n{\r\n#TRANS 6110 {} 200.00\r\n#TRANS 1930 {} -200.00\r\n}\r\n"
        "#VER A 3 20121010 \"R\x84ttad\"\r\n{\r\n#TRANS 1930 {} 100.00\r\n#BTRANS 3010 {} -100.00\r\n"
        "#RTRANS 3040 {} -100.00\r\n#TRANS 3040 {} -100.00\r\n}\r\n";
    const char* const refusal = "SIE-filen '%s' innehåller inga #RES för räkenskapsåret, och dess verifikationer täcker "
                                "inte året (de för inte balanskontona från IB till UB). Årets resultat går inte att "
                                "läsa av den, så av den kan inget bokslut göras.";
    // The bank is the proof that the vouchers cover the year: 1000 + 500 - 200 + 100 = 1400 meets
    // the first #UB. Against 1450 a movement of 50 is missing, and without a #UB there is nothing
    // to meet, so in both cases the sums of the vouchers are not used as results.
    const struct
    {
        const char* what;
        const char* closing;  // the #UB 0 of 1930
        bool covered;
    } cases[] = {
        {"the vouchers carry the bank from its IB to its UB", "#UB 0 1930 1400.00\r\n", true},
        {"the bank's UB is more than the vouchers carry", "#UB 0 1930 1450.00\r\n", false},
        {"no UB at all: nothing shows the vouchers are the year", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder.File("utan-res.si");
        WriteBytes(path, head + c.closing + vouchers);
        // The same file is read in both roles. Whether the vouchers cover the year comes out the
        // same in each; the role decides only if a file that they do not cover is refused or read
        // without results.
        for (const bool closingSource : {true, false}) {
            SCOPED_TRACE(closingSource ? "as a closing's source" : "as any reading");
            CScriptedMessageBoxes caseBoxes;
            CImportSIEKonto im;
            im.SetClosingSource(closingSource);
            const bool read = im.ReadSieFile(path.c_str(), nullptr, "", "", "", "", "", nullptr);
            EXPECT_EQ(read, c.covered || !closingSource);
            EXPECT_EQ(im.ResultsFromVouchers(), c.covered);
            // A refused reading shows no box. Its reason is kept in GetRefusal() with the path
            // filled in, for the caller to tell. No balances are looked at after it.
            if (!read) {
                EXPECT_TRUE(caseBoxes.Shown().empty()) << caseBoxes.LastText().str();
                EXPECT_EQ(im.GetRefusal(), StrFormat(refusal, path.c_str()));
                continue;
            }
            if (!c.covered) {
                // Read in the looser role, the account of a file that is not covered has no
                // closing balance. The partial voucher sum of -500 is not passed off as one.
                EXPECT_FALSE(im.FindAccount(3010)->m_HasClosingBalance);
                continue;
            }
            // Each pair is deduced as int and const char*, the literals decaying to pointers
            // whatever their length, so all four have one type and can stand in one braced list.
            // 3010 must be -500.00 and not -600.00, which would include the removed row.
            for (const auto& [number, balance] :
                 {std::pair{3010, "-500.00"}, std::pair{3040, "-100.00"}, std::pair{6110, "200.00"},
                  std::pair{1930, "1400.00"}}) {
                SCOPED_TRACE(number);
                const CImpKonto* account = im.FindAccount(number);
                ASSERT_NE(account, nullptr);
                EXPECT_EQ(Amount(im.GetCountingBalance(*account)), balance);
            }
            // Told, as what was read right: no check of the chart is asked for (3040, named
            // only in the vouchers, has no name).
            ASSERT_EQ(caseBoxes.Shown().size(), 1u);
            EXPECT_EQ(caseBoxes.LastText(),
                      "Varning:\n\nFöljande konton saknar benämning: 3040\n\nSIE-filen innehåller inga #RES för "
                      "räkenskapsåret. Resultatkontonas saldon är summan av filens verifikationer, som täcker hela året "
                      "(varje balanskonto går från sitt IB till sitt UB).\n\nKontoplanen och dess saldon bör "
                      "kontrolleras!");
        }
    }
}

// The company form of #FTYP, as the closing numbers them.
TEST_F(SieReaderTest, TheFilesKindOfCompanyGivesItsForm)
{
    // The letters count in either case, as E and e show. An unknown kind, a record without a value
    // and no record at all give 0, so 0 means that the file did not tell.
    const struct
    {
        const char* record;  // empty: none
        int form;
    } cases[] = {
        {"#FTYP E", 4}, {"#FTYP e", 4}, {"#FTYP HB", 3}, {"#FTYP KB", 3},  {"#FTYP I", 2}, {"#FTYP S", 2},
        {"#FTYP AB", 1}, {"#FTYP EK", 1}, {"#FTYP BRF", 0}, {"#FTYP", 0}, {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        TempFolder folder;
        const std::string path = folder.File("form.se");
        // The case without a record writes an empty line here, which the reader has to pass over.
        // The boxes are not looked at in this test, since only the form is asked for.
        WriteBytes(path, std::string("#FLAGGA 0\r\n#SIETYP 1\r\n") + c.record + "\r\n#UB 0 1930 100.00\r\n");
        CImportSIEKonto im;
        ASSERT_TRUE(im.ReadSieFile(path.c_str(), nullptr, "", "", "", "", "", nullptr));
        EXPECT_EQ(im.GetCompanyForm(), c.form);
    }
}

// The caller's check of the file comes once the file is known to make a closing: never for a
// refused file, before the chart question, and its "no" ends the read without a refusal.
TEST_F(SieReaderTest, TheFileCheckComesAfterTheRefusalsAndBeforeTheChartQuestion)
{
    TempFolder folder;
    const std::string good = folder.File("bra.se");
    WriteBytes(good, "#FLAGGA 0\r\n#SIETYP 1\r\n#ORGNR 556036-0793\r\n#KONTO 1930 \"Bank\"\r\n#UB 0 1930 100.00\r\n");
    const std::string refused = folder.File("inga-saldon.se");
    // Its one balance is last year's, so the file has none for the year of the closing and is
    // refused although it has an organisation number that could be checked.
    WriteBytes(refused, "#FLAGGA 0\r\n#SIETYP 1\r\n#ORGNR 556036-0793\r\n#UB -1 1930 100.00\r\n");
    const struct
    {
        const std::string* path;
        bool answer;
        bool read;
        // The order is the point: what was shown and what was checked go into one list. The good
        // file gives the check and then the question; after a "no" the question never comes; the
        // refused file leaves the list empty.
        std::vector<std::string> events;
    } cases[] = {
        {&good, true, true, {"check 556036-0793", "box Vilken baskontoplan baserar sig kontoplanen på?"}},
        {&good, false, false, {"check 556036-0793"}},
        {&refused, true, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(*c.path + (c.answer ? " yes" : " no"));
        CScriptedMessageBoxes caseBoxes;
        // Answers the chart question with its second button. Where the question does not come, the
        // queued answer is left unused.
        caseBoxes.QueueButton(2);
        std::vector<std::string> events;
        CImportSIEKonto im;
        im.SetClosingSource(true);
        // The boxes shown so far are written down before the check itself, so a question asked too
        // early would stand ahead of "check" in the list and fail the comparison. The lambda holds
        // references to caseBoxes, events and c, all of which outlive the importer. The
        // organisation number must already have been read when it is called.
        im.SetFileCheck([&](const CImportSIEKonto& file) {
            for (const MessageBoxRequest& r : caseBoxes.Shown())
                events.push_back("box " + r.text.str());
            events.push_back("check " + file.GetOrgNoText().str());
            return c.answer;
        });
        int chartType = 0;
        EXPECT_EQ(im.ReadSieFile(c.path->c_str(), &chartType, "", "", "", "", "", nullptr), c.read);
        for (const MessageBoxRequest& r : caseBoxes.Shown())
            events.push_back("box " + r.text.str());
        EXPECT_EQ(events, c.events);
        // The good file leaves no refusal under either answer: a "no" from the check makes the
        // reading return false with an empty text. A caller that sees false must therefore not
        // expect a reason to be there.
        EXPECT_EQ(im.GetRefusal().IsEmpty(), c.path == &good);
        // A reading that ends before the question leaves the caller's chart type as it was, 0
        // here.
        EXPECT_EQ(chartType, c.read ? 2 : 0);
    }
}

// ---- files that make no closing ---------------------------------------------------------------------

TEST_F(SieReaderTest, AFileThatMakesNoClosingIsRefusedSilentlyBeforeTheChartQuestion)
{
    const char* const notSie = "'%s' är ingen SIE-fil: filens första rad är ingen SIE-post. Välj den SIE-fil som "
                               "bokföringsprogrammet har exporterat.";
    const char* const noBalances = "SIE-filen '%s' innehåller inga saldon för räkenskapsåret (inga #IB, #UB, #RES eller "
                                   "#PSALDO). Av den kan inget bokslut göras.";
    const char* const ledgerImport =
        "SIE-filen '%s' är en fil av typ 4I: den innehåller verifikationer för import till en bokföring, inga saldon. "
        "Ett bokslut görs av en SIE-fil med saldon som bokföringsprogrammet har exporterat (typ 1, 2, 3 eller 4E).";
    // The rows balance, 500 against -500, so the refusal comes from what the file lacks and not
    // from a damaged voucher.
    const char* const vouchers = "#VER A 1 20120105 \"Faktura\"\r\n{\r\n#TRANS 1510 {} 500.00\r\n#TRANS 3010 {} "
                                 "-500.00\r\n}\r\n";
    // The message depends on what the file holds. An empty file has no first line to object to and
    // falls under missing balances. A #PSALDO of 201301 is after the year and does not count as
    // one. Type 4I is refused even with a #UB 0, in either letter case, and a type 4 with vouchers
    // but no balances gets the same text as a 4I.
    const struct
    {
        const char* what;
        std::string text;
        const char* message;
        // Only a file whose first line is no SIE record is refused in both roles. The other files
        // can still be read for something other than a closing, and must then answer true.
        bool refusedAsAnyReading;  // also when not read as a closing's source
    } cases[] = {
        {"a web page saved as .se",
         "<!DOCTYPE html>\r\n<html><head><title>Export</title></head>\r\n<body>#UB 0 1930 100</body></html>\r\n", notSie,
         true},
        {"a text before the records", "Export från bokföringen\r\n#FLAGGA 0\r\n#SIETYP 1\r\n#UB 0 1930 100\r\n", notSie,
         true},
        {"an empty file", "", noBalances, false},
        {"only the chart and last year",
         "#FLAGGA 0\r\n#SIETYP 2\r\n#RAR 0 20120101 20121231\r\n#KONTO 1930 \"Bank\"\r\n#UB -1 1930 100\r\n"
         "#PSALDO -1 201106 1930 {} 100\r\n",
         noBalances, false},
        {"periods after the year only", "#FLAGGA 0\r\n#SIETYP 2\r\n#KONTO 3010 \"Sales\"\r\n#PSALDO 0 201301 3010 {} -5\r\n",
         noBalances, false},
        {"type 4I", "#FLAGGA 0\r\n#FORMAT PC8\r\n#SIETYP 4I\r\n#KONTO 1510 \"Kunder\"\r\n" + std::string(vouchers),
         ledgerImport, false},
        {"type 4I written with balances",
         "#FLAGGA 0\r\n#SIETYP 4i\r\n#KONTO 1510 \"Kunder\"\r\n#UB 0 1510 500\r\n" + std::string(vouchers), ledgerImport,
         false},
        {"type 4 of vouchers alone", "#FLAGGA 0\r\n#SIETYP 4\r\n#RAR 0 20120101 20121231\r\n" + std::string(vouchers),
         ledgerImport, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder.File("inget-bokslut.se");
        WriteBytes(path, c.text);
        for (const bool closingSource : {true, false}) {
            SCOPED_TRACE(closingSource ? "as a closing's source" : "as any reading");
            CScriptedMessageBoxes caseBoxes;
            CImportSIEKonto im;
            im.SetClosingSource(closingSource);
            int chartType = 0;
            const bool refused = closingSource || c.refusedAsAnyReading;
            EXPECT_EQ(im.ReadSieFile(path.c_str(), &chartType, "", "", "", "", "", nullptr), !refused);
            if (!refused)
                continue;
            // Nothing shown and nothing asked (the chart question of a file without KPTYP never
            // came): the refusal is the caller's to tell, once.
            EXPECT_EQ(chartType, 0);
            // The files have no #KPTYP and a chart pointer is passed, the very conditions that
            // make a reading ask. An empty list therefore shows that the refusal was decided
            // before the question.
            EXPECT_TRUE(caseBoxes.Shown().empty()) << caseBoxes.LastText().str();
            EXPECT_EQ(im.GetRefusal(), StrFormat(c.message, path.c_str()));
        }
        // Checked after both readings: neither role may change the source file by a single byte.
        EXPECT_EQ(ReadAll(path), c.text);
    }
}

// Outside silent mode the same file shows two boxes. In it, the collected text holds the message
// about the account and ends with a line break, and the final warning is not part of it.
TEST_F(SieReaderTest, SevenDigitAccountInSilentModeIsCollectedOnce)
{
    // Opens the collecting that EndSilentMessages() closes and empties into its return value. The
    // reading has to lie between the two for its texts to be gathered and not shown.
    BeginSilentMessages();
    EXPECT_TRUE(Read(Fixture("reader-seven-digit.se")));
    const CString collected = EndSilentMessages();
    EXPECT_EQ(collected, "Kan ej spara konto 1234567 p g a att kontonumret har fler än 6 siffror.\r\nKontoplanen och "
                         "dess siffror bör kontrolleras.\n");
    EXPECT_EQ(boxes.BeepCount(), 1);
}

// All the records fall on one account, so a record taken from the wrong year, month or object
// shifts the sum and shows at once.
TEST_F(SieReaderTest, PeriodRecordsCountOnlyInsideTheirRangesAndForTheWholeAccount)
{
    EXPECT_TRUE(Read(Fixture("reader-periods.se")));
    const CImpKonto* sales = importer.FindAccount(3010);
    ASSERT_NE(sales, nullptr);
    EXPECT_EQ(sales->m_Name, "Försäljning");
    // Only the budget of year 0 inside the year counts.
    EXPECT_EQ(Amount(sales->m_Budget), "-900.00");
    // 201202 with "{}" and 201204 with the two PC8 letters; not "{1 \"10\"}", year 1 or 2013.
    EXPECT_EQ(Amount(sales->m_PeriodBalance), "-25.00");
    // Last year's periods are summed in a field of their own and do not enter this year's -25.00.
    EXPECT_EQ(Amount(sales->m_PrevPeriodBalance), "-11.00");
    EXPECT_TRUE(importer.PreviousPeriodsSeen());
    EXPECT_TRUE(boxes.Shown().empty());
}

// The file is the one that gives -25.00 for the whole year. Ending in March leaves -20.00, so the
// April record is worth -5.00. The empty texts for last year keep the dates from SetUp while this
// year's are replaced.
TEST_F(SieReaderTest, BoundTextsReplaceTheClosingDates)
{
    // A year bound that ends in March leaves the PSALDO of April out.
    EXPECT_TRUE(importer.ReadSieFile(Fixture("reader-periods.se").c_str(), nullptr, "20120101", "20120331", "", "",
                                     "", nullptr));
    EXPECT_EQ(Amount(importer.FindAccount(3010)->m_PeriodBalance), "-20.00");
}

TEST_F(SieReaderTest, NamesInPc8AndWithEscapedQuotesReadAsWritten)
{
    TempFolder folder;
    const std::string path = folder.File("names.se");
    // Copied into a std::string at once, because view() only looks into the converted text, a
    // temporary that is gone after this statement. In the file the quotes inside the second name
    // are written as a backslash and a quote. No #FORMAT record is given, and the bytes must still
    // be read as PC8.
    const std::string ansi(Utf8ToAnsi("#KONTO 1510 \"Åsa Ärlig Öberg é åäö\"\r\n#KONTO 1930 \"Bank \\\"Nord\\\" AB\"\r\n").view());
    WriteBytes(path, AnsiToPc8(ansi));
    EXPECT_TRUE(Read(path));
    EXPECT_EQ(importer.FindAccount(1510)->m_Name, Utf8ToAnsi("Åsa Ärlig Öberg é åäö"));
    EXPECT_EQ(importer.FindAccount(1930)->m_Name, "Bank \"Nord\" AB");
}

TEST_F(SieReaderTest, HeadRecordsGiveFiscalYearAndOrganisationNumber)
{
    TempFolder folder;
    const std::string path = folder.File("head.se");
    // The #RAR of last year stands first, so the fiscal year must be chosen by its number 0 and
    // not by its place. The text returned joins the two dates with a hyphen.
    WriteBytes(path, "#ORGNR 556036-0793\r\n#RAR -1 20110101 20111231\r\n#RAR 0 20120101 20121231\r\n#SIETYP 2\r\n");
    CString fiscalYear;
    EXPECT_TRUE(Read(path, nullptr, &fiscalYear));
    EXPECT_EQ(fiscalYear, "20120101-20121231");
    EXPECT_EQ(importer.GetFiscalYearText(), "20120101-20121231");
    EXPECT_EQ(importer.GetOrgNo().FormatText(0), "556036-0793");
    EXPECT_EQ(importer.GetSieType(), 2);
    // There is no #PSALDO in this file. For type 2 read over the whole year the type is enough for
    // period mode, whereas a SIE 4 file read over the whole year is not in it.
    EXPECT_TRUE(importer.IsPeriodMode());
}

// ---- vouchers ---------------------------------------------------------------------------------

// Every voucher is signed as the file signs it: the import asks the user's signature for none,
// which the program reads from its settings file.
TEST_F(SieReaderTest, VouchersOfTheYearWithTheirRowsDimensionsAndObjects)
{
    // A signature that no record in the expectations has, and a counter set to 0. If the reading
    // fell back on the user's signature, the counter would move and ZZ would turn up on the
    // voucher that has none.
    host.signature = "ZZ";
    host.signatureAsks = 0;
    EXPECT_TRUE(Read(Fixture("reader-vouchers.se")));
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(host.signatureAsks, 0);
    const CTransHanterare& store = importer.GetVouchers();
    // The voucher after the balance-sheet date goes with its rows; the next one is read.
    ASSERT_EQ(store.GetCount(), 2);
    const CTrans* first = store.GetTransaction(0);
    EXPECT_EQ(first->m_Series, "A");
    EXPECT_EQ(first->m_Number.GetValue(), 1);
    EXPECT_EQ(first->m_Date.FormatDate(2, 0), "20120105");
    EXPECT_EQ(first->m_Text, "Kassa \"dag\"");
    EXPECT_EQ(first->m_Signature, "AB");
    ASSERT_EQ(first->GetRowCount(), 2);
    const CTransRad* row = first->GetRow(0);
    EXPECT_EQ(row->m_Account.GetValue(), 1930);
    // The list comes back without its braces but with the codes in quotes, since a code such as P
    // 1 may hold a space.
    EXPECT_EQ(row->GetObjectList(), "1 \"A\" 6 \"P 1\"");
    // The sign of the file's amount decides the column: a negative amount is stored as a positive
    // credit and the debit stays empty, not 0. The second row goes the other way.
    EXPECT_TRUE(row->m_Debit.Get().IsEmpty());
    EXPECT_EQ(Amount(row->m_Credit.Get()), "100.50");
    EXPECT_EQ(row->m_RowText, "Rad ett");
    EXPECT_EQ(row->m_RowSignature, "CD");
    EXPECT_EQ(row->GetQuantity().Get().FormatText(NUMFMT_TRIMMED, '.', NUMCHAR_NONE), "1.5");
    // The row carries the number of its voucher, which is 1 here.
    EXPECT_EQ(row->m_TransNumber.GetValue(), 1);
    EXPECT_EQ(Amount(first->GetRow(1)->m_Debit.Get()), "100.50");

    // Position and voucher number part here: index 1 holds number 3, because the voucher between
    // them was dropped. Code that wants a certain voucher has to look at m_Number.
    const CTrans* third = store.GetTransaction(1);
    EXPECT_EQ(third->m_Number.GetValue(), 3);
    // Left empty as in the file, and not filled from the host's ZZ.
    EXPECT_EQ(third->m_Signature, "");
    // RTRANS and its TRANS copy: one added row; BTRANS and the TRANS after it: two rows.
    ASSERT_EQ(third->GetRowCount(), 3);
    EXPECT_EQ(third->GetRow(0)->GetRowKind(), ROWKIND_ADDED);
    EXPECT_EQ(third->GetRow(1)->GetRowKind(), ROWKIND_REMOVED);
    EXPECT_EQ(third->GetRow(2)->GetRowKind(), ROWKIND_ORDINARY);

    ASSERT_EQ(store.GetDimensionCount(), 2);
    EXPECT_EQ(store.GetDimension(0).m_First, 1);
    EXPECT_EQ(store.GetDimension(1).m_First, 6);
    ASSERT_EQ(store.GetObjectCount(), 2);
    EXPECT_EQ(store.GetObject(0).m_Dimension, 1);
    EXPECT_EQ(store.GetObject(1).m_Code, "P 1");
    EXPECT_EQ(store.GetObject(1).m_Name, "Bygget \"Nord\"");
}

struct SeriesCase
{
    const char* file;
    bool result;
    const char* refusal;  // empty: none
    // Filled in for the refused files too. The vouchers stay in the importer after a series
    // conflict, so a caller must go by the result and not by whether vouchers are present.
    std::vector<const char*> series; // of the vouchers held, in order
};

TEST_F(SieReaderTest, SeriesRulesOfSie4)
{
    // Vouchers without a series get the name A when they are alone. Beside a real series A they
    // keep the empty name, since renaming them would merge two number series, and the file is
    // refused. BE is refused for meeting the unbooked series from SetUp.
    const SeriesCase cases[] = {
        {"reader-no-series.se", true, "", {"A", "A"}},
        {"reader-both-series.se",
         false,
         "Det går inte att ha både en namnlös serie och en serie med namnet \"A\" samtidigt. SIE4-filen måste genereras "
         "om.",
         {"", "A"}},
        {"reader-unbooked-series.se",
         false,
         "Nummerserien för bokslutstransaktioner som inte ska bokföras (BE) förekommer även som serie i den importerade "
         "SIE4-filen. Ändra namnet på serien under Grunduppgifter och försök igen.",
         {"BE"}},
    };
    for (const SeriesCase& c : cases) {
        SCOPED_TRACE(c.file);
        CScriptedMessageBoxes caseBoxes;
        CImportSIEKonto im;
        EXPECT_EQ(im.ReadSieFile(Fixture(c.file).c_str(), nullptr, "", "", "", "", "", nullptr), c.result);
        // A conflict shows no box. It is told through GetRefusal() alone, which is empty for the
        // file that passes.
        EXPECT_TRUE(caseBoxes.Shown().empty()) << caseBoxes.LastText().str();
        EXPECT_EQ(im.GetRefusal(), c.refusal);
        std::vector<CString> series;
        for (int i = 0; i < im.GetVouchers().GetCount(); ++i)
            series.push_back(im.GetVouchers().GetTransaction(i)->m_Series);
        EXPECT_EQ(series, std::vector<CString>(c.series.begin(), c.series.end()));
    }
}

// Silent mode collects the texts of boxes, and a refusal is not one of them. The collected text
// must be empty and the reason still be found in GetRefusal(), or a caller in silent mode would
// lose it or tell it twice.
TEST_F(SieReaderTest, ASeriesConflictInSilentModeIsKeptAsTheRefusal)
{
    BeginSilentMessages();
    EXPECT_FALSE(Read(Fixture("reader-unbooked-series.se")));
    EXPECT_TRUE(EndSilentMessages().IsEmpty());
    EXPECT_NE(importer.GetRefusal().Find("(BE)"), -1);
    EXPECT_TRUE(boxes.Shown().empty());
}

// ---- the chart type ---------------------------------------------------------------------------

struct ChartCase
{
    const char* kptyp;     // null: no KPTYP record
    int argument;          // -1: a null argument
    // Queued in all cases, also where no question is expected. It mostly differs from the expected
    // value there, so an answer taken by mistake would change the result.
    int answer;            // the button the user presses when asked
    int expected;          // the argument afterwards
    bool asked;
};

TEST_F(SieReaderTest, ChartTypeFromKptypOrTheQuestion)
{
    // A known #KPTYP decides by itself, in either letter case, and overrides what the caller had:
    // BAS95 turns 2 into 1. An unknown one leads to the question only when the argument is 0:
    // NE2014 is asked about, while Egen with 3 keeps the 3. A null argument asks nothing, even
    // without a #KPTYP.
    const ChartCase cases[] = {
        {nullptr, 0, 3, 3, true},      {nullptr, 0, 1, 1, true},     {nullptr, -1, 1, -1, false},
        {"BAS2013", 0, 1, 2, false},   {"eubas2005", 0, 1, 2, false}, {"EUBAS97", 0, 1, 2, false},
        {"BAS2000", 0, 1, 2, false},   {"BAS96", 0, 3, 1, false},     {"NE2010", 0, 1, 3, false},
        {"NE2014", 0, 2, 2, true},     {"BAS2013", -1, 1, -1, false}, {"BAS95", 2, 1, 1, false},
        {"Egen", 3, 1, 3, false},
    };
    for (const ChartCase& c : cases) {
        SCOPED_TRACE(c.kptyp ? c.kptyp : "(none)");
        TempFolder folder;
        const std::string path = folder.File("chart.se");
        std::string text = "#SIETYP 1\r\n#KONTO 1930 \"Bank\"\r\n";
        if (c.kptyp)
            text += std::string("#KPTYP ") + c.kptyp + "\r\n";
        WriteBytes(path, text);
        CScriptedMessageBoxes caseBoxes;
        caseBoxes.QueueButton(c.answer);
        CImportSIEKonto im;
        int chartType = c.argument;
        EXPECT_TRUE(im.ReadSieFile(path.c_str(), c.argument < 0 ? nullptr : &chartType, "", "", "", "", "", nullptr));
        EXPECT_EQ(chartType, c.expected);
        // Also shows that these files give no final warning. It is an assertion because element 0
        // is read right after it.
        ASSERT_EQ(caseBoxes.Shown().size(), c.asked ? 1u : 0u);
        if (c.asked) {
            const MessageBoxRequest& question = caseBoxes.Shown()[0];
            EXPECT_EQ(question.text, "Vilken baskontoplan baserar sig kontoplanen på?");
            EXPECT_EQ(question.labels, (std::vector<CString>{"BAS95/96", "BAS2013", "NE2013 (K1)"}));
            // Buttons are numbered from 1, so the default is BAS2013, the same number that
            // QueueButton and the chart type use. Escape answers -1, which is no button's number.
            EXPECT_EQ(question.defaultButton, 2);
            EXPECT_EQ(question.escapeAnswer, -1);
        }
    }
}

// ---- unreadable files -------------------------------------------------------------------------

TEST_F(SieReaderTest, UnreadableFilesAreRefusedAndAnswerFalse)
{
    TempFolder folder;
    const std::string missing = folder.File("saknas.se");
    const std::string longLine = folder.File("lang.se");
    // The name alone is 1,048,577 characters, one more than 2 to the power of 20. The reading must
    // give up on the whole file and not keep the good account on the line before.
    WriteBytes(longLine, "#KONTO 1930 \"Bank\"\r\n#KONTO 1510 \"" + std::string((1u << 20) + 1, 'x') + "\"\r\n");
    // The same line far into a file, after many lines read well.
    const std::string lateLongLine = folder.File("sent.se");
    // 29,000 good lines come first, numbers 1000 to 29999, so a reader that takes the file in
    // pieces has long left its start behind. The account after the long line must not rescue the
    // reading.
    std::string late;
    for (int number = 1000; number < 30000; ++number)
        late += "#KONTO " + std::to_string(number) + " \"Konto\"\r\n";
    WriteBytes(lateLongLine, late + "#KONTO 30000 \"" + std::string((1u << 20) + 1, 'x') + "\"\r\n#KONTO 30001 \"Sist\"\r\n");
    for (const std::string& path : {missing, longLine, lateLongLine}) {
        SCOPED_TRACE(path);
        CScriptedMessageBoxes caseBoxes;
        CImportSIEKonto im;
        EXPECT_FALSE(im.ReadSieFile(path.c_str(), nullptr, "", "", "", "", "", nullptr));
        EXPECT_TRUE(caseBoxes.Shown().empty()) << caseBoxes.LastText().str();
        // A missing file and an overlong line get the same text, so from the refusal alone the
        // caller cannot tell them apart.
        EXPECT_EQ(im.GetRefusal(), CString(("Kan inte läsa '" + path + "'.").c_str()));
    }
}

// ---- damaged files: what is refused or mended is told in the final warning ----------------

struct DamageCase
{
    const char* name;
    std::string text;
    // The final warning's lists, between "Varning:\n\n" and the closing line; empty: no box.
    const char* lists;
    // The vouchers held as "series number: account amount, ..." (amount debit minus credit).
    std::vector<const char*> vouchers;
};

// Writes a voucher as one line of text so that whole lists can be compared at once: a debit of 40
// and a credit of 40 become "A 2: 1930 40.00 3010 -40.00". Rows of all kinds are written, so a
// removed row appears although it takes no part in the balance.
std::string HeldVoucher(const CTrans& voucher)
{
    std::string image = std::string(voucher.m_Series.GetString()) + " " + std::to_string(voucher.m_Number.GetValue()) + ":";
    for (int r = 0; r < voucher.GetRowCount(); ++r) {
        const CTransRad* row = voucher.GetRow(r);
        const CNum2 debit = row->m_Debit.Get();
        const CNum2 credit = row->m_Credit.Get();
        // An unreadable debit is written as "fel". Otherwise the debit is used when the credit is
        // empty or zero, so a row of zero reads 0.00 and not -0.00; any other credit gets a minus
        // sign in front.
        const std::string amount = debit.IsError() ? std::string("fel")
                                   : credit.IsEmpty() || credit.GetScaled() == 0
                                       ? std::string(Amount(debit).GetString())
                                       : "-" + std::string(Amount(credit).GetString());
        image += " " + std::to_string(row->m_Account.GetValue()) + " " + amount;
    }
    return image;
}

TEST_F(SieReaderTest, DamagedVouchersAreRefusedOrNamedInTheFinalWarning)
{
    const std::string head = "#SIETYP 4\r\n#RAR 0 20120101 20121231\r\n#KONTO 1930 \"Bank\"\r\n#KONTO 3010 \"Sälj\"\r\n";
    const std::string whole = "#VER A 1 20120105 \"Ett\"\r\n{\r\n#TRANS 1930 {} 100.00\r\n#TRANS 3010 {} -100.00\r\n}\r\n";
    // One öre is enough to refuse a voucher: 40.00 against 39.99. In A 3 the sum is 30 - 30 with
    // the removed row left out, yet three rows are held. In A 5 the readable rows cancel, 10775 -
    // 10775, but the unreadable one on 3001 makes the balance unknown and the voucher is refused.
    // A voucher cut off in the file is told as unfinished only, not also as unbalanced.
    const DamageCase cases[] = {
        {"whole", head + whole, "", {"A 1: 1930 100.00 3010 -100.00"}},
        {"cut inside the last voucher",
         head + whole + "#VER A 2 20120106 \"Två\"\r\n{\r\n#TRANS 1930 {} 40.00\r\n#TRANS 3010 {} -4",
         "Följande verifikationer saknar avslutande \"}\" och lästes inte in: A 2\n\n"
         "Antal verifikationer som inte lästes in: 1\n\n",
         {"A 1: 1930 100.00 3010 -100.00"}},
        {"cut inside a row, without amount",
         head + whole + "#VER A 2 20120106 \"Två\"\r\n{\r\n#TRANS 1930 {} 40.00\r\n#TRANS 3010 {}",
         "Följande verifikationer saknar avslutande \"}\" och lästes inte in: A 2\n\n"
         "Antal verifikationer som inte lästes in: 1\n\n",
         {"A 1: 1930 100.00 3010 -100.00"}},
        // The next voucher's record ends the open block; that voucher is read whole.
        {"a block without its brace",
         head + "#VER A 2 20120106 \"Två\"\r\n{\r\n#TRANS 1930 {} 40.00\r\n#TRANS 3010 {} -40.00\r\n" + whole,
         "Följande verifikationer saknar avslutande \"}\" och lästes inte in: A 2\n\n"
         "Antal verifikationer som inte lästes in: 1\n\n",
         {"A 1: 1930 100.00 3010 -100.00"}},
        {"rows that do not balance",
         head + "#VER B 7 20120106 \"Sju\"\r\n{\r\n#TRANS 1930 {} 40.00\r\n#TRANS 3010 {} -39.99\r\n}\r\n" + whole,
         "Följande verifikationer balanserar inte och lästes inte in: B 7\n\n"
         "Antal verifikationer som inte lästes in: 1\n\n",
         {"A 1: 1930 100.00 3010 -100.00"}},
        // A removed row does not count; an added row does, its copy once.
        {"corrected rows balance",
         head + "#VER A 3 20120107 \"Rättad\"\r\n{\r\n#TRANS 1930 {} 30\r\n#BTRANS 3010 {} -30\r\n"
                "#RTRANS 3010 {} -30\r\n#TRANS 3010 {} -30\r\n}\r\n",
         "", {"A 3: 1930 30.00 3010 -30.00 3010 -30.00"}},
        {"no number",
         head + "#VER A \"\" 20120106 \"Utan\"\r\n{\r\n#TRANS 1930 {} 40.00\r\n#TRANS 3010 {} -40.00\r\n}\r\n" + whole,
         "Verifikationerna på följande rader saknar giltigt nummer och lästes inte in: 5\n\n"
         "Antal verifikationer som inte lästes in: 1\n\n",
         {"A 1: 1930 100.00 3010 -100.00"}},
        // A voucher with an amount that cannot be read cannot be shown to balance.
        {"amounts that cannot be read",
         head + "#VER A 4 20120108 \"Fyra\"\r\n{\r\n#TRANS 1930 {} 1e308\r\n#TRANS 3010 {} 12,34\r\n}\r\n" +
             "#VER A 5 20120110 \"Fem\"\r\n{\r\n#TRANS 1930 {} 10775.00\r\n#TRANS 3001 {1 \"10\"} 1e308\r\n"
             "#TRANS 3010 {} -10775.00\r\n}\r\n" + whole,
         "Följande verifikationer balanserar inte och lästes inte in: A 4, A 5\n\n"
         "Antal verifikationer som inte lästes in: 2\n\n"
         "Följande verifikationsrader har belopp som inte kunde läsas: A 4 konto 1930, A 4 konto 3010, A 5 konto 3001\n\n",
         {"A 1: 1930 100.00 3010 -100.00"}},
        {"rows outside any voucher",
         head + "#TRANS 1930 {} 5\r\n" + whole + "#TRANS 3010 {} -5\r\n",
         "Följande rader med transaktioner utanför en verifikation lästes inte in: 5, 11\n\n",
         {"A 1: 1930 100.00 3010 -100.00"}},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.File("skadad.se");
        WriteBytes(path, AnsiToPc8(c.text));
        CScriptedMessageBoxes caseBoxes;
        CImportSIEKonto im;
        // Damage inside a file does not fail the reading: the bad vouchers are left out and named,
        // and the whole voucher beside them is kept. A caller cannot tell a damaged file by the
        // result.
        EXPECT_TRUE(im.ReadSieFile(path.c_str(), nullptr, "", "", "", "", "", nullptr));
        std::vector<CString> shown;
        for (const MessageBoxRequest& r : caseBoxes.Shown())
            shown.push_back(r.text);
        std::vector<CString> expected;
        if (*c.lists)
            expected.push_back(CString("Varning:\n\n") + c.lists + "Kontoplanen och dess saldon bör kontrolleras!");
        EXPECT_EQ(shown, expected);
        std::vector<std::string> held;
        for (int i = 0; i < im.GetVouchers().GetCount(); ++i)
            held.push_back(HeldVoucher(*im.GetVouchers().GetTransaction(i)));
        EXPECT_EQ(held, std::vector<std::string>(c.vouchers.begin(), c.vouchers.end()));
    }
}

// A file of many thousand lines: every voucher with its rows in the file's order, and the lines
// the warning names by their numbers in the file, far from its start as near it.
TEST_F(SieReaderTest, AFileOfManyVouchersReadsWholeAndNamesItsLinesByTheirNumbers)
{
    std::string text = "#SIETYP 4\r\n#RAR 0 20120101 20121231\r\n#KONTO 1930 \"Bank\"\r\n#KONTO 3010 \"Intäkter\"\r\n";
    // Must equal the number of lines in the head above, since the expected line numbers are
    // counted on from here.
    int lines = 4;
    constexpr int kVouchers = 4000;
    constexpr int kOpenQuoteVoucher = 2900;
    int openQuoteLine = 0;
    std::vector<std::string> expected;
    for (int v = 1; v <= kVouchers; ++v) {
        const std::string amount = std::to_string(v) + ".25";
        // The unclosed quote is the last field of its row, so ending it at the line break loses
        // nothing, and the row text is still "Utan slut".
        const std::string rowText = v == kOpenQuoteVoucher ? "\"Utan slut" : "\"Rad " + std::to_string(v % 7) + "\"";
        // 1 + v % 9 is between 1 and 9, so the month is one digit after the fixed 0 and the date
        // always has eight digits, within 2012.
        text += "#VER A " + std::to_string(v) + " 20120" + std::to_string(1 + v % 9) + "15 \"Verifikation\"\r\n{\r\n";
        text += "#TRANS 1930 {1 \"" + std::to_string(v % 3) + "\"} " + amount + " 20120105 \"\" \"\" \"AB\"\r\n";
        text += "#TRANS 3010 {} -" + amount + " 20120105 " + rowText + "\r\n}\r\n";
        lines += 5;
        // After the addition, lines is the number of the closing brace, and the row with the open
        // quote is the line before it. For voucher 2900 that is 4 + 2900 * 5 - 1 = 14503.
        if (v == kOpenQuoteVoucher)
            openQuoteLine = lines - 1;
        expected.push_back("A " + std::to_string(v) + ": 1930 " + amount + " 3010 -" + amount);
    }
    text += "#TRANS 1930 {} 5\r\n";
    // The loose row follows the last voucher: 4 + 4000 * 5 + 1 = 20005.
    const int looseLine = lines + 1;
    TempFolder folder;
    const std::string path = folder.File("stor.se");
    WriteBytes(path, AnsiToPc8(text));
    ASSERT_TRUE(Read(path));

    const CTransHanterare& vouchers = importer.GetVouchers();
    std::vector<std::string> held;
    for (int i = 0; i < vouchers.GetCount(); ++i)
        held.push_back(HeldVoucher(*vouchers.GetTransaction(i)));
    EXPECT_EQ(held, expected);
    for (int i = 0; i < vouchers.GetCount(); ++i) {
        const CTrans& voucher = *vouchers.GetTransaction(i);
        // The expected values are worked out from the voucher's own number and not from its index,
        // so a mix-up between vouchers shows in the contents.
        const int v = voucher.m_Number.GetValue();
        SCOPED_TRACE(v);
        ASSERT_EQ(voucher.GetRowCount(), 2);
        EXPECT_EQ(voucher.GetRow(0)->GetObjectList().str(), "1 \"" + std::to_string(v % 3) + "\"");
        EXPECT_EQ(voucher.GetRow(0)->m_RowSignature, "AB");
        // The first row has an object and a signature and the second has neither. The empty fields
        // show that nothing of one row is left over in the next.
        EXPECT_TRUE(voucher.GetRow(1)->GetObjectList().IsEmpty());
        EXPECT_TRUE(voucher.GetRow(1)->m_RowSignature.IsEmpty());
        EXPECT_EQ(voucher.GetRow(1)->m_RowText.str(),
                  v == kOpenQuoteVoucher ? std::string("Utan slut") : "Rad " + std::to_string(v % 7));
        EXPECT_EQ(voucher.m_Date.GetMonth(), 1 + v % 9);
    }
    EXPECT_EQ(Texts(), std::vector<CString>{StrFormat("Varning:\n\nFöljande rader har ett citattecken som inte avslutas: %d\n\n"
                                                      "Följande rader med transaktioner utanför en verifikation lästes inte in: %d\n\n"
                                                      "Kontoplanen och dess saldon bör kontrolleras!",
                                                      openQuoteLine, looseLine)});
}

// The amounts, accounts and numbers of voucher records in every form the file may write them:
// each voucher balances only where its first row's amount is read as the second row's plain
// counterpart says; the forms that are no amount refuse their voucher.
TEST_F(SieReaderTest, RowAmountsAndNumbersReadInEveryForm)
{
    struct AmountCase
    {
        const char* text;
        const char* counterpart;
        const char* held; // empty: no amount, the voucher is refused
    };
    // Where the form is no amount the counterpart is mostly 0, so a form silently taken as 0 would
    // balance and be held. A third decimal is rounded, 1.005 to 1.01. Twelve digits before the
    // point are read and thirteen are not, but leading zeros do not count: fifteen digits can be
    // 12. A lone minus is 0, and a decimal comma is no amount.
    const AmountCase cases[] = {
        {"100", "-100", "1930 100.00 3010 -100.00"},
        {"100.5", "-100.50", "1930 100.50 3010 -100.50"},
        {"-0.01", "0.01", "1930 -0.01 3010 0.01"},
        {"-0", "0", "1930 0.00 3010 0.00"},
        {"1.005", "-1.01", "1930 1.01 3010 -1.01"},
        {"0012", "-12", "1930 12.00 3010 -12.00"},
        {".5", "-0.50", "1930 0.50 3010 -0.50"},
        {"5.", "-5", "1930 5.00 3010 -5.00"},
        {"123456789012.99", "-123456789012.99", "1930 123456789012.99 3010 -123456789012.99"},
        {"000000000000012", "-12", "1930 12.00 3010 -12.00"},
        // Thirteen digits are no amount, the counterpart's neither.
        {"1234567890123", "-1234567890123", ""},
        {"1.2.3", "0", ""},
        {"-", "0", "1930 0.00 3010 0.00"},
        {"12a", "0", ""},
        {"1,5", "0", ""},
    };
    std::string text = "#SIETYP 4\r\n#RAR 0 20120101 20121231\r\n";
    std::vector<std::string> expected;
    std::string refused;
    int number = 0;
    for (const AmountCase& c : cases) {
        // The voucher's number and the first row's account with leading zeros.
        ++number;
        // The leading zeros must vanish: 0011 is held or named as A 11, and 01930 as 1930.
        text += "#VER A 00" + std::to_string(number) + " 20120105 \"\"\r\n{\r\n#TRANS 01930 {} " + c.text +
                "\r\n#TRANS 3010 {} " + c.counterpart + "\r\n}\r\n";
        if (*c.held) {
            expected.push_back("A " + std::to_string(number) + ": " + c.held);
        } else {
            // Builds the list as the warning writes it, with a comma and a space between the
            // vouchers: A 11, A 12, A 14, A 15.
            refused += (refused.empty() ? "" : ", ") + std::string("A ") + std::to_string(number);
        }
    }
    TempFolder folder;
    const std::string path = folder.File("belopp.se");
    WriteBytes(path, text);
    ASSERT_TRUE(Read(path));
    std::vector<std::string> held;
    for (int i = 0; i < importer.GetVouchers().GetCount(); ++i)
        held.push_back(HeldVoucher(*importer.GetVouchers().GetTransaction(i)));
    EXPECT_EQ(held, expected);
    const std::vector<CString> texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    // Searched for and not compared whole, because the same box also tells of other things, such
    // as the rows whose amounts cannot be read. The line breaks at the end make sure that the list
    // stops after the last expected voucher.
    EXPECT_NE(texts[0].view().find("Följande verifikationer balanserar inte och lästes inte in: " + refused + "\n\n"),
              std::string_view::npos)
        << texts[0].str();
}

TEST_F(SieReaderTest, AQuoteThatDoesNotCloseEndsAtTheLineAndIsTold)
{
    TempFolder folder;
    const std::string path = folder.File("citat.se");
    WriteBytes(path, "#SIETYP 4\r\n#KONTO 1510 \"Kundfordringar\r\n#KONTO 1930 \"Bank\\\r\n#KONTO 2440 \"Lev \"\r\n");
    EXPECT_TRUE(Read(path));
    EXPECT_EQ(importer.FindAccount(1510)->m_Name, "Kundfordringar");
    EXPECT_EQ(importer.FindAccount(1930)->m_Name, "Bank\\");
    EXPECT_EQ(importer.FindAccount(2440)->m_Name, "Lev");
    EXPECT_EQ(Texts(), std::vector<CString>{"Varning:\n\nFöljande rader har ett citattecken som inte avslutas: 2, 3\n\n"
                                            "Kontoplanen och dess saldon bör kontrolleras!"});
}

// Files that other programs wrote in UTF-8 read with their letters; a PC8 file stays PC8.
TEST_F(SieReaderTest, Utf8FilesAreReadAsUtf8)
{
    // The test's literals are in the program's code page; the UTF-8 file is spelt in bytes.
    const std::string utf8 = "#KONTO 1930 \"F\xC3\xB6retagskonto p\xC3\xA5 banken\"\r\n"
                             "#KONTO 2440 \"Leverant\xC3\xB6rsskulder \xC3\x85\xC3\x84\xC3\x96 \xC3\xA9\"\r\n";
    // The same two names as above in the other encoding, so one set of expected names serves all
    // the cases.
    const std::string pc8 = AnsiToPc8("#KONTO 1930 \"Företagskonto på banken\"\r\n"
                                      "#KONTO 2440 \"Leverantörsskulder ÅÄÖ é\"\r\n");
    // The bytes decide over the label: a file that says PC8 but holds UTF-8 is read as UTF-8. The
    // byte-order mark stands before the first #, and must not make the first line look like
    // something other than a SIE record.
    const std::pair<const char*, std::string> cases[] = {
        {"byte-order mark", "\xEF\xBB\xBF#FLAGGA 0\r\n#SIETYP 1\r\n" + utf8},
        {"#FORMAT UTF8", "#FLAGGA 0\r\n#FORMAT UTF8\r\n#SIETYP 1\r\n" + utf8},
        {"UTF-8 that says PC8", "#FLAGGA 0\r\n#FORMAT PC8\r\n#SIETYP 1\r\n" + utf8},
        {"PC8", "#FLAGGA 0\r\n#FORMAT PC8\r\n#SIETYP 1\r\n" + pc8},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        TempFolder folder;
        const std::string path = folder.File("utf8.se");
        WriteBytes(path, bytes);
        CScriptedMessageBoxes caseBoxes;
        CImportSIEKonto im;
        EXPECT_TRUE(im.ReadSieFile(path.c_str(), nullptr, "", "", "", "", "", nullptr));
        EXPECT_TRUE(caseBoxes.Shown().empty()) << caseBoxes.LastText();
        EXPECT_EQ(im.GetSieType(), 1);
        ASSERT_EQ(im.GetAccountCount(), 2);
        EXPECT_EQ(im.FindAccount(1930)->m_Name, "Företagskonto på banken");
        EXPECT_EQ(im.FindAccount(2440)->m_Name, "Leverantörsskulder ÅÄÖ é");
    }
}

// Needs no closing and no boxes, so it is a plain TEST without the fixture.
TEST(SieAccountList, NineNumbersWholeAndTenCut)
{
    CString nine;
    for (int i = 1; i <= 9; ++i)
        AddAccountToList(nine, 1000 + i);
    // 1003 is already in the list and is not added again. If it were, there would be ten entries
    // and the text below would be cut.
    AddAccountToList(nine, 1003);
    EXPECT_EQ(AccountListText(nine), "1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009");
    CString ten = nine;
    // The tenth number is not printed: the text stops after nine and ends with the mark for more.
    // The list of nine is left as it was, since the number is added to a copy.
    AddAccountToList(ten, 1010);
    EXPECT_EQ(AccountListText(ten), "1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009 ... m fl.");
}

} // namespace
