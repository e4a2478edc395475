// The balance update after an import (which accounts are offered with which change flags, the
// no-change message, the refresh that follows whatever the user chose) and the hand-over of the
// imported vouchers to the closing's voucher store.

#include "sie/ImportSieKonto.h"
#include "sie/UpdateChangedKontoDlg.h"

#include "../data/DataTestSupport.h"

#include "platform/gui/Messages.h"
#include "platform/text/CodePage.h"
#include "statements/StatementContext.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Counts the relinks of the closing's templates: every refresh after a balance update relinks
// both through the schedules' reload, then again through the chart-changed notice.
class CRecordingTemplates : public CStatementHost
{
public:
    void OnTemplateRelinked(int which) override { ++(which == STATEMENT_BALANCE_SHEET ? balance : income); }
    int Refreshes() const { return balance == income ? balance / 2 : -1; }
    int balance = 0;
    int income = 0;
};

// What the change dialog was handed: account number -> flags.
using Offered = std::map<int, int>;

class SieBalanceUpdateTest : public DataTest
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
        data.m_BookedSeries = "A";
        data.m_UnbookedSeries = "BE";
        m_previousTemplates = SetStatementHost(&templates);
    }
    void TearDown() override
    {
        SetUpdateChangedKontoRunner({});
        SetStatementHost(m_previousTemplates);
        DataTest::TearDown();
    }

    bool ReadText(CImportSIEKonto& importer, const std::string& text)
    {
        const std::string path = folder.File("import.se");
        // The test's texts are ANSI; an SIE file is in PC8.
        WriteBytes(path, AnsiToPc8(text));
        return importer.ReadSieFile(path.c_str(), nullptr, "", "", "", "", "", nullptr);
    }

    // The change dialog answers `answer` (IDCANCEL, or "&Godkänn alla" when approve is set) and
    // records what it was offered.
    void ScriptDialog(int answer, bool approve = false)
    {
        SetUpdateChangedKontoRunner([this, answer, approve](CUpdateChangedKontoDlg& d) {
            ++dialogRuns;
            offered.clear();
            for (size_t i = 0; i < d.RowIndices.size(); ++i)
                offered[d.ImportData.GetAccount(d.RowIndices[i])->m_Number] = d.RowFlags[i];
            if (approve) {
                d.ApproveAll = true;
                return d.RunUpdate();
            }
            return answer;
        });
    }

    static CKonto* ChartAccount(int number, const char* name, double balance, double previous = 0.0)
    {
        CKonto* account = GetKontoHanterare().GetOrCreateAccount(number);
        account->m_Name = name;
        if (balance != 0.0)
            account->m_BookBalance = CNum2(balance);
        if (previous != 0.0)
            account->m_PrevYearBalance = CNum2(previous);
        return account;
    }

    TempFolder folder;
    CRecordingTemplates templates;
    Offered offered;
    int dialogRuns = 0;

private:
    CStatementHost* m_previousTemplates = nullptr;
};

CString Amount(const CNum& n) { return n.FormatText(NUMFMT_PLAIN, '.', NUMCHAR_NONE); }

struct FlagCase
{
    const char* name;
    std::string file;
    bool withPreviousYear;
    Offered expected;
};

TEST_F(SieBalanceUpdateTest, AccountsAreOfferedWithTheirChangeFlags)
{
    const FlagCase cases[] = {
        // 1930 is new to the chart: flag 1 alone, whatever its values.
        {"new account", "#SIETYP 1\r\n#KONTO 1510 \"Kunder\"\r\n#UB 0 1510 10\r\n#KONTO 1930 \"Bank\"\r\n#UB 0 1930 "
                        "50\r\n#KONTO 2440 \"Leverantörer\"\r\n#UB 0 2440 -20\r\n#KONTO 2650 \"Moms\"\r\n",
         false, {{1930, SIECHANGE_NEW}}},
        // 2440 is not in the file but has a balance in the chart: it would become zero.
        {"lost balance", "#SIETYP 1\r\n#KONTO 1510 \"Kunder\"\r\n#UB 0 1510 10\r\n", false,
         {{2440, SIECHANGE_BALANCE}}},
        // With the previous year, an account missing from the file with a previous-year balance.
        {"lost previous year", "#SIETYP 1\r\n#KONTO 1510 \"Kunder\"\r\n#UB 0 1510 10\r\n", true,
         {{2440, SIECHANGE_BALANCE}, {2650, SIECHANGE_PREVYEAR}}},
        {"name and budget",
         "#SIETYP 3\r\n#KONTO 1510 \"Kundfordringar\"\r\n#IB 0 1510 4\r\n#PSALDO 0 201205 1510 {} 6\r\n"
         "#PBUDGET 0 201205 1510 {} 5\r\n#KONTO 2440 \"Leverantörer\"\r\n#IB 0 2440 -20\r\n#KONTO 2650 \"Moms\"\r\n",
         false, {{1510, SIECHANGE_NAME | SIECHANGE_BUDGET}}},
        // Period mode whose periods reach the year's end compares the year's UB (999 against the
        // chart's 10), not the opening balance and the periods (4 + 6); 2440's UB is the chart's.
        {"period balance", "#SIETYP 2\r\n#KONTO 1510 \"Kunder\"\r\n#UB 0 1510 999\r\n#IB 0 1510 4\r\n#PSALDO 0 201205 "
                           "1510 {} 6\r\n#KONTO 2440 \"Leverantörer\"\r\n#UB 0 2440 -20\r\n#KONTO 2650 \"Moms\"\r\n",
         false, {{1510, SIECHANGE_BALANCE}}},
        // An amount that did not parse never differs.
        {"error amount", "#SIETYP 1\r\n#KONTO 1510 \"Kunder\"\r\n#UB 0 1510 10,00\r\n#KONTO 2440 \"Leverantörer\"\r\n"
                         "#UB 0 2440 -20\r\n#KONTO 2650 \"Moms\"\r\n",
         false, {}},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        GetKontoHanterare().Clear();
        ChartAccount(1510, "Kunder", 10.0);
        ChartAccount(2440, "Leverantörer", -20.0);
        ChartAccount(2650, "Moms", 0.0, 3.0);
        CScriptedMessageBoxes caseBoxes;
        CImportSIEKonto importer;
        ASSERT_TRUE(ReadText(importer, c.file));
        offered.clear();
        dialogRuns = 0;
        ScriptDialog(IDCANCEL);
        const bool result = importer.UpdateBalances(c.withPreviousYear);
        EXPECT_EQ(offered, c.expected);
        EXPECT_EQ(dialogRuns, c.expected.empty() ? 0 : 1);
        // Cancel answers false; no difference answers true with its message.
        EXPECT_EQ(result, c.expected.empty());
        if (c.expected.empty()) {
            ASSERT_FALSE(caseBoxes.Shown().empty());
            EXPECT_EQ(caseBoxes.LastText(), "Importen/uppdateringen av saldon medförde inte någon förändring.");
        }
    }
}

TEST_F(SieBalanceUpdateTest, CancelLeavesTheChartAndStillRefreshes)
{
    ChartAccount(2440, "Leverantörer", -20.0);
    ChartAccount(1510, "Kunder", 10.0);
    CImportSIEKonto importer;
    ASSERT_TRUE(ReadText(importer, "#SIETYP 1\r\n#KONTO 1510 \"Kunder AB\"\r\n#UB 0 1510 75\r\n#KONTO 1930 "
                                   "\"Bank\"\r\n#UB 0 1930 5\r\n"));
    ScriptDialog(IDCANCEL);
    EXPECT_FALSE(importer.UpdateBalances(false));
    CKontoHanterare& chart = GetKontoHanterare();
    EXPECT_EQ(chart.GetAccountCount(), 2);
    EXPECT_EQ(chart.FindAccount(1510)->m_Name, "Kunder");
    EXPECT_EQ(Amount(chart.FindAccount(1510)->m_BookBalance), "10.00");
    EXPECT_EQ(Amount(chart.FindAccount(2440)->m_BookBalance), "-20.00");
    EXPECT_EQ(chart.FindAccount(1930), nullptr);
    // The refresh ran: the templates heard of it and the chart is in order again.
    EXPECT_EQ(templates.Refreshes(), 1);
    EXPECT_EQ(chart.GetAccountAt(0)->m_Number, 1510);
}

TEST_F(SieBalanceUpdateTest, SameFileTwiceChangesNothingTheSecondTime)
{
    ChartAccount(1510, "Kunder", 10.0);
    const std::string text = "#SIETYP 1\r\n#KONTO 1510 \"Kunder\"\r\n#UB 0 1510 12.5\r\n#KONTO 1930 \"Bank "
                             "\\\"Nord\\\"\"\r\n#UB 0 1930 5\r\n";
    ScriptDialog(IDOK, true);
    {
        CImportSIEKonto importer;
        ASSERT_TRUE(ReadText(importer, text));
        EXPECT_TRUE(importer.UpdateBalances(false));
    }
    EXPECT_EQ(dialogRuns, 1);
    EXPECT_EQ(Amount(GetKontoHanterare().FindAccount(1510)->m_BookBalance), "12.50");
    ASSERT_NE(GetKontoHanterare().FindAccount(1930), nullptr);
    EXPECT_EQ(GetKontoHanterare().FindAccount(1930)->m_Name, "Bank \"Nord\"");
    CImportSIEKonto again;
    ASSERT_TRUE(ReadText(again, text));
    EXPECT_TRUE(again.UpdateBalances(false));
    EXPECT_EQ(dialogRuns, 1);
    EXPECT_EQ(boxes.LastText(), "Importen/uppdateringen av saldon medförde inte någon förändring.");
    EXPECT_EQ(templates.Refreshes(), 2);
}

TEST_F(SieBalanceUpdateTest, ApproveAllCutsTheNameOfANewAccountOnly)
{
    const std::string longName(60, 'n');
    ChartAccount(1510, "Kunder", 10.0);
    CImportSIEKonto importer;
    ASSERT_TRUE(ReadText(importer, "#SIETYP 1\r\n#KONTO 1510 \"" + longName + "\"\r\n#UB 0 1510 10\r\n#KONTO 1930 \"" +
                                       longName + "\"\r\n#UB 0 1930 5\r\n"));
    ScriptDialog(IDOK, true);
    EXPECT_TRUE(importer.UpdateBalances(false));
    EXPECT_EQ(offered, (Offered{{1510, SIECHANGE_NAME}, {1930, SIECHANGE_NEW}}));
    EXPECT_EQ(GetKontoHanterare().FindAccount(1510)->m_Name, CString(longName.c_str()));
    ASSERT_NE(GetKontoHanterare().FindAccount(1930), nullptr);
    EXPECT_EQ(GetKontoHanterare().FindAccount(1930)->m_Name, CString(longName.substr(0, 50).c_str()));
}

TEST_F(SieBalanceUpdateTest, NothingToCompareAnswersFalseWithoutAMessage)
{
    CImportSIEKonto importer;
    EXPECT_FALSE(importer.UpdateBalances(true));
    EXPECT_TRUE(boxes.Shown().empty());
}

// ---- vouchers ---------------------------------------------------------------------------------

TEST_F(SieBalanceUpdateTest, StoreVouchersHandsOverEveryVoucherAndRenumbersTheClosingTransactions)
{
    // An earlier import and a closing transaction that continues the booked series.
    GetVoucherStore().AppendTransaction()->m_Series = "X";
    AddClosingTrans("A", {{1930, 10.0, 0.0}});
    CImportSIEKonto importer;
    ASSERT_TRUE(ReadText(importer, "#SIETYP 4\r\n#DIM 6 \"Projekt\"\r\n#OBJEKT 6 \"P1\" \"Projekt 1\"\r\n"
                                   "#VER A 7 20120105 \"Sju\"\r\n{\r\n#TRANS 1930 {6 \"P1\"} 10\r\n#TRANS 3010 {} -10\r\n}\r\n"
                                   "#VER A 12 20120106 \"Tolv\"\r\n{\r\n#TRANS 1930 {} -10\r\n#TRANS 3010 {} 10\r\n}\r\n"
                                   "#VER B 3 20120107 \"Tre\"\r\n{\r\n}\r\n"));
    EXPECT_TRUE(importer.StoreVouchers());
    const CTransHanterare& store = GetVoucherStore();
    ASSERT_EQ(store.GetCount(), 3);
    EXPECT_EQ(store.GetTransaction(0)->m_Number.GetValue(), 7);
    EXPECT_EQ(store.GetTransaction(1)->m_Number.GetValue(), 12);
    EXPECT_EQ(store.GetTransaction(2)->m_Series, "B");
    EXPECT_EQ(store.GetTransaction(0)->m_Owner, &GetVoucherStore());
    EXPECT_EQ(importer.GetVouchers().GetCount(), 0);
    ASSERT_EQ(store.GetDimensionCount(), 1);
    ASSERT_EQ(store.GetObjectCount(), 1);
    EXPECT_EQ(store.GetObject(0).m_Name, "Projekt 1");
    // The importer keeps its own lists.
    EXPECT_EQ(importer.GetVouchers().GetObjectCount(), 1);
    EXPECT_EQ(GetClosingTransStore().GetTransaction(0)->m_Number.GetValue(), 13);
    EXPECT_EQ(boxes.LastText(), "Saldon och 3 verifikationer är inlästa.");
}

TEST_F(SieBalanceUpdateTest, StoreVouchersCountsInItsText)
{
    const std::pair<std::string, const char*> cases[] = {
        {"#SIETYP 4\r\n#VER A 1 20120105 \"En\"\r\n{\r\n}\r\n", "Saldon och en verifikation är inlästa."},
        {"#SIETYP 2\r\n#KONTO 1930 \"Bank\"\r\n", "Saldon och 0 verifikationer är inlästa."},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(message);
        CScriptedMessageBoxes caseBoxes;
        CImportSIEKonto importer;
        ASSERT_TRUE(ReadText(importer, text));
        EXPECT_TRUE(importer.StoreVouchers());
        EXPECT_EQ(caseBoxes.LastText(), message);
    }
}

} // namespace
