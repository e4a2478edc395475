// The SIE import reader over small hand-written files: accounts, balances, periods, vouchers,
// the series rules, the chart question and the one final warning.

#include "sie/ImportSieKonto.h"

#include "../data/DataTestSupport.h"

#include "platform/text/CodePage.h"
#include "system/SieFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

std::string Fixture(const char* name) { return std::string(ARDENO_FIXTURES) + "/sie/" + name; }

class SieReaderTest : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        CBokfData& data = GetBokfData();
        data.m_FiscalYearStart.SetDate(2012, 1, 1);
        data.m_PeriodEnd.SetDate(2012, 12, 31);
        data.m_FiscalYearEnd.SetDate(2012, 12, 31);
        data.m_PrevYearStart.SetDate(2011, 1, 1);
        data.m_PrevPeriodEnd.SetDate(2011, 12, 31);
        data.m_PrevYearEnd.SetDate(2011, 12, 31);
        data.m_BookedSeries = "A";
        data.m_UnbookedSeries = "BE";
    }

    // Reads with the closing's own bounds; null chart argument unless one is given.
    bool Read(const std::string& path, int* chartType = nullptr, CString* fiscalYear = nullptr)
    {
        return importer.ReadSieFile(path.c_str(), chartType, "", "", "", "", "", fiscalYear);
    }

    // The texts of every box shown, in order.
    std::vector<CString> Texts() const
    {
        std::vector<CString> texts;
        for (const MessageBoxRequest& r : boxes.Shown())
            texts.push_back(r.text);
        return texts;
    }

    CImportSIEKonto importer;
};

CString Amount(const CNum& n) { return n.FormatText(NUMFMT_PLAIN, '.', NUMCHAR_NONE); }

// ---- accounts and balances, one small file each -----------------------------------------------

struct AccountCase
{
    const char* file;
    bool result;
    // The boxes shown, in order (the final warning included).
    std::vector<const char*> texts;
    std::function<void(const CImportSIEKonto&)> check;
};

TEST_F(SieReaderTest, AccountFilesGiveTheirAccountsAndOneWarning)
{
    const AccountCase cases[] = {
        {"reader-twice.se", true,
         {"Varning:\n\nFöljande konton förekom flera gånger: 1510\n\nKontoplanen och dess saldon bör kontrolleras!"},
         [](const CImportSIEKonto& im) {
             ASSERT_EQ(im.GetAccountCount(), 2);
             EXPECT_EQ(im.FindAccount(1510)->m_Name, "Kundfordringar");
             EXPECT_EQ(Amount(im.FindAccount(1930)->m_ClosingBalance), "250.50");
         }},
        {"reader-seven-digit.se", true,
         {"Kan ej spara konto 1234567 p g a att kontonumret har fler än 6 siffror.\r\nKontoplanen och dess siffror bör "
          "kontrolleras.",
          "Varning:\n\nFöljande konton gick ej att importera: 1234567\n\nKontoplanen och dess saldon bör kontrolleras!"},
         [](const CImportSIEKonto& im) {
             ASSERT_EQ(im.GetAccountCount(), 1);
             EXPECT_EQ(im.GetAccount(0)->m_Number, 1930);
         }},
        {"reader-ib-differs.se", true,
         {"Varning:\n\nFöljande konton hade olika UB fg. år och IB akt. år: 1930\n\nKontoplanen och dess saldon bör "
          "kontrolleras!"},
         [](const CImportSIEKonto& im) {
             const CImpKonto* bank = im.FindAccount(1930);
             EXPECT_EQ(Amount(bank->m_PrevYearBalance), "100.00");
             // The differing opening balance is not in the period balance; the PSALDO is.
             EXPECT_EQ(Amount(bank->m_PeriodBalance), "30.00");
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
             EXPECT_TRUE(im.FindAccount(1930)->m_ClosingBalance.IsError());
             EXPECT_TRUE(im.FindAccount(1510)->m_PeriodBalance.IsError());
             EXPECT_EQ(Amount(im.FindAccount(2440)->m_ClosingBalance), "-300.00");
         }},
        {"reader-no-name.se", true,
         {"Varning:\n\nFöljande konton saknar benämning: 1510, 1930\n\nKontoplanen och dess saldon bör kontrolleras!"},
         [](const CImportSIEKonto& im) {
             EXPECT_EQ(im.GetAccountCount(), 3);
             EXPECT_EQ(im.FindAccount(1930)->m_FieldCode1, 7281);
             EXPECT_EQ(im.FindAccount(2440)->m_Name, "Leverantörer");
         }},
    };
    for (const AccountCase& c : cases) {
        SCOPED_TRACE(c.file);
        CScriptedMessageBoxes caseBoxes;
        CImportSIEKonto im;
        EXPECT_EQ(im.ReadSieFile(Fixture(c.file).c_str(), nullptr, "", "", "", "", "", nullptr), c.result);
        std::vector<CString> shown;
        for (const MessageBoxRequest& r : caseBoxes.Shown())
            shown.push_back(r.text);
        std::vector<CString> expected(c.texts.begin(), c.texts.end());
        EXPECT_EQ(shown, expected);
        c.check(im);
    }
}

TEST_F(SieReaderTest, SevenDigitAccountInSilentModeIsCollectedOnce)
{
    BeginSilentMessages();
    EXPECT_TRUE(Read(Fixture("reader-seven-digit.se")));
    const CString collected = EndSilentMessages();
    EXPECT_EQ(collected, "Kan ej spara konto 1234567 p g a att kontonumret har fler än 6 siffror.\r\nKontoplanen och "
                         "dess siffror bör kontrolleras.\n");
    EXPECT_EQ(boxes.BeepCount(), 1);
}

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
    EXPECT_EQ(Amount(sales->m_PrevPeriodBalance), "-11.00");
    EXPECT_TRUE(importer.PreviousPeriodsSeen());
    EXPECT_TRUE(boxes.Shown().empty());
}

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
    WriteBytes(path, "#ORGNR 556036-0793\r\n#RAR -1 20110101 20111231\r\n#RAR 0 20120101 20121231\r\n#SIETYP 2\r\n");
    CString fiscalYear;
    EXPECT_TRUE(Read(path, nullptr, &fiscalYear));
    EXPECT_EQ(fiscalYear, "20120101-20121231");
    EXPECT_EQ(importer.GetFiscalYearText(), "20120101-20121231");
    EXPECT_EQ(importer.GetOrgNo().FormatText(0), "556036-0793");
    EXPECT_EQ(importer.GetSieType(), 2);
    EXPECT_TRUE(importer.IsPeriodMode());
}

// ---- vouchers ---------------------------------------------------------------------------------

TEST_F(SieReaderTest, VouchersOfTheYearWithTheirRowsDimensionsAndObjects)
{
    EXPECT_TRUE(Read(Fixture("reader-vouchers.se")));
    EXPECT_TRUE(boxes.Shown().empty());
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
    EXPECT_EQ(row->m_ObjectList, "1 \"A\" 6 \"P 1\"");
    EXPECT_TRUE(row->m_Debit.Get().IsEmpty());
    EXPECT_EQ(Amount(row->m_Credit.Get()), "100.50");
    EXPECT_EQ(row->m_RowText, "Rad ett");
    EXPECT_EQ(row->m_RowSignature, "CD");
    EXPECT_EQ(row->m_Quantity.Get().FormatText(NUMFMT_TRIMMED, '.', NUMCHAR_NONE), "1.5");
    EXPECT_EQ(row->m_TransNumber.GetValue(), 1);
    EXPECT_EQ(Amount(first->GetRow(1)->m_Debit.Get()), "100.50");

    const CTrans* third = store.GetTransaction(1);
    EXPECT_EQ(third->m_Number.GetValue(), 3);
    // RTRANS and its TRANS copy: one added row; BTRANS and the TRANS after it: two rows.
    ASSERT_EQ(third->GetRowCount(), 3);
    EXPECT_EQ(third->GetRow(0)->m_RowKind, ROWKIND_ADDED);
    EXPECT_EQ(third->GetRow(1)->m_RowKind, ROWKIND_REMOVED);
    EXPECT_EQ(third->GetRow(2)->m_RowKind, ROWKIND_ORDINARY);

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
    std::vector<const char*> texts;
    std::vector<const char*> series; // of the vouchers held, in order
};

TEST_F(SieReaderTest, SeriesRulesOfSie4)
{
    const SeriesCase cases[] = {
        {"reader-no-series.se", true, {}, {"A", "A"}},
        {"reader-both-series.se",
         false,
         {"Det går inte att ha både en namnlös serie och en serie med namnet \"A\" samtidigt. SIE4-filen måste genereras "
          "om."},
         {"", "A"}},
        {"reader-unbooked-series.se",
         false,
         {"Nummerserien för bokslutstransaktioner som inte ska bokföras (BE) förekommer även som serie i den importerade "
          "SIE4-filen. Ändra namnet på serien under Grunduppgifter och försök igen."},
         {"BE"}},
    };
    for (const SeriesCase& c : cases) {
        SCOPED_TRACE(c.file);
        CScriptedMessageBoxes caseBoxes;
        CImportSIEKonto im;
        EXPECT_EQ(im.ReadSieFile(Fixture(c.file).c_str(), nullptr, "", "", "", "", "", nullptr), c.result);
        std::vector<CString> shown;
        for (const MessageBoxRequest& r : caseBoxes.Shown())
            shown.push_back(r.text);
        EXPECT_EQ(shown, std::vector<CString>(c.texts.begin(), c.texts.end()));
        std::vector<CString> series;
        for (int i = 0; i < im.GetVouchers().GetCount(); ++i)
            series.push_back(im.GetVouchers().GetTransaction(i)->m_Series);
        EXPECT_EQ(series, std::vector<CString>(c.series.begin(), c.series.end()));
    }
}

TEST_F(SieReaderTest, SeriesConflictsInSilentModeAreCollected)
{
    BeginSilentMessages();
    EXPECT_FALSE(Read(Fixture("reader-unbooked-series.se")));
    EXPECT_NE(EndSilentMessages().Find("(BE)"), -1);
    EXPECT_TRUE(boxes.Shown().empty());
}

// ---- the chart type ---------------------------------------------------------------------------

struct ChartCase
{
    const char* kptyp;     // null: no KPTYP record
    int argument;          // -1: a null argument
    int answer;            // the button the user presses when asked
    int expected;          // the argument afterwards
    bool asked;
};

TEST_F(SieReaderTest, ChartTypeFromKptypOrTheQuestion)
{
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
        ASSERT_EQ(caseBoxes.Shown().size(), c.asked ? 1u : 0u);
        if (c.asked) {
            const MessageBoxRequest& question = caseBoxes.Shown()[0];
            EXPECT_EQ(question.text, "Vilken baskontoplan baserar sig kontoplanen på?");
            EXPECT_EQ(question.labels, (std::vector<CString>{"BAS95/96", "BAS2013", "NE2013 (K1)"}));
            EXPECT_EQ(question.defaultButton, 2);
            EXPECT_EQ(question.escapeAnswer, -1);
        }
    }
}

// ---- unreadable files -------------------------------------------------------------------------

TEST_F(SieReaderTest, UnreadableFilesWarnAndAnswerFalse)
{
    TempFolder folder;
    const std::string missing = folder.File("saknas.se");
    const std::string longLine = folder.File("lang.se");
    WriteBytes(longLine, "#KONTO 1930 \"Bank\"\r\n#KONTO 1510 \"" + std::string((1u << 20) + 1, 'x') + "\"\r\n");
    for (const std::string& path : {missing, longLine}) {
        SCOPED_TRACE(path);
        CScriptedMessageBoxes caseBoxes;
        CImportSIEKonto im;
        EXPECT_FALSE(im.ReadSieFile(path.c_str(), nullptr, "", "", "", "", "", nullptr));
        ASSERT_EQ(caseBoxes.Shown().size(), 1u);
        EXPECT_EQ(caseBoxes.Shown()[0].text, CString(("Kan inte läsa '" + path + "'.").c_str()));
    }
}

TEST(SieAccountList, NineNumbersWholeAndTenCut)
{
    CString nine;
    for (int i = 1; i <= 9; ++i)
        AddAccountToList(nine, 1000 + i);
    AddAccountToList(nine, 1003);
    EXPECT_EQ(AccountListText(nine), "1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009");
    CString ten = nine;
    AddAccountToList(ten, 1010);
    EXPECT_EQ(AccountListText(ten), "1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009 ... m fl.");
}

} // namespace
