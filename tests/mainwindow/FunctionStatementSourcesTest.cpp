// The function-classified income statement lent to the libraries below the statements: the key
// ratios read its rows by name, the year-column conversion its row texts, and the data layer
// writes its keyword file through the writer the program registers.

#include "mainwindow/StatementSources.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/Nyckeltal.h"
#include "data/SaldoFromRadID.h"
#include "statements/BrRrMall.h"
#include "statements/RRFunk.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Checks the adapters that lend the rows of the function-classified income statement to the key
// ratios, the year columns and the keyword file. The fixture empties the closing and the account
// store, which the whole program shares, and books two accounts with known balances. Each test
// then reads the statement through one adapter and compares the rows with sums worked out from
// those balances. A file writer registered by a test is taken out again in the teardown, so that
// the next test starts without one.
class FunctionStatementSources : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both stores outlive a test, so they are emptied before the accounts are booked; an
        // account left behind could be added into the sums.
        GetBokfData().Reset();
        GetKontoHanterare().Clear();
        ResetRRFunkFiguresToTable(GetBokfData().m_RRFunk);
        Account(3011, -1000.40, -800);
        Account(4010, 300, 0);
    }
    void TearDown() override
    {
        // The writer test expects that no writer is registered when it starts, which holds only if
        // none is left behind here.
        SetRRFunkFileWriter(nullptr);
        GetKontoHanterare().Clear();
        GetBokfData().Reset();
    }
    // Income is booked negative and costs positive, so 3011 at -1000.40 stands for sales of
    // 1000.40 kronor.
    static void Account(int number, double current, double previous)
    {
        CKonto* account = GetKontoHanterare().GetOrCreateAccount(number);
        account->m_BookBalance = CNum2(current);
        account->m_PrevYearBalance = CNum2(previous);
        account->m_BaseAccount = number;
    }
};

} // namespace

TEST_F(FunctionStatementSources, TheKeyRatiosReadTheRowByItsTableName)
{
    CTemplateNyckeltalSource source;
    CNum2 amount;
    ASSERT_TRUE(source.GetFunctionStatementRow("Nettoomsättning", amount));
    EXPECT_EQ(amount, CNum2(-1000.40));
    ASSERT_TRUE(source.GetFunctionStatementRow("Bruttoresultat", amount));
    // 3011 plus 4010: -1000.40 + 300 = -700.40, with the sign of the accounts kept.
    EXPECT_EQ(amount, CNum2(-700.40));
    EXPECT_FALSE(source.GetFunctionStatementRow("Saknas", amount));
}

// The key ratios over the function-classified statement take every row in kronor: a report
// printed "Belopp i kkr" gives the same ratios as one in kronor.
TEST_F(FunctionStatementSources, TheKeyRatiosTakeEveryRowInKronorWhateverTheReportUnit)
{
    Account(8310, -50, 0);
    // From the accounts above: net sales 3011, gross profit 3011 + 4010, the result after the
    // financial items adds the interest income 8310.
    const double netSales = -1000.40;
    const double operating = -1000.40 + 300;
    const double afterFinancial = operating - 50;
    CBokfData& data = GetBokfData();
    data.m_IncomeStatementForm.SetValue(1);
    CTemplateNyckeltalSource source;
    // The source is a local object, so the earlier one is kept here and put back before this test
    // ends; otherwise the library would hold a pointer to a dead object.
    CNyckeltalSource* previous = SetNyckeltalSource(&source);
    struct Case
    {
        int unit;
        const char* heading;
    };
    for (const Case& c : {Case{0, "kr"}, Case{1, "kkr"}}) {
        SCOPED_TRACE(c.heading);
        data.m_BalanceSheetUnit = c.unit;
        data.m_IncomeStatementUnit = c.unit;
        CNum2 amount;
        ASSERT_TRUE(source.GetFunctionStatementRow("Rörelseresultat", amount));
        EXPECT_EQ(amount, CNum2(operating));
        ASSERT_TRUE(source.GetFunctionStatementRow("Resultat efter finansiella poster", amount));
        EXPECT_EQ(amount, CNum2(afterFinancial));
        ASSERT_TRUE(source.GetFunctionStatementRow("Nettoomsättning", amount));
        EXPECT_EQ(amount, CNum2(netSales));

        // The last values are static and outlive the handler. Without this the kkr round could
        // pass on the values of the kronor round.
        CNyckeltalsHandler::ResetLastValuesForTesting();
        CNyckeltalsHandler ratios;
        ratios.Compute(true);
        // -750.40 over -1000.40 is 75.01 percent, which is 75.0 in tenths. Rows rounded to
        // thousands would be -1 over -1 and give 100.
        EXPECT_DOUBLE_EQ(CNyckeltalsHandler::GetLastValue(0), 75.0) << "profit margin, tenths";
        EXPECT_DOUBLE_EQ(CNyckeltalsHandler::GetLastValue(4), -700.0) << "operating result, whole kronor";
        EXPECT_DOUBLE_EQ(CNyckeltalsHandler::GetLastValue(5), -750.0) << "result after financial items";
    }
    SetNyckeltalSource(previous);
    CNyckeltalsHandler::ResetLastValuesForTesting();
}

TEST_F(FunctionStatementSources, TheYearColumnsGetEveryRowWithItsKeyAndTexts)
{
    CTemplateYearColumnSource source;
    const std::vector<CStatementRowText> rows = source.GetFunctionStatementRows();
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0].id, 2000000001);
    // The name comes first, this year's amount at index 1 and the previous year's at index 3.
    ASSERT_EQ(rows[0].texts.size(), 5u);
    EXPECT_EQ(rows[0].texts[0], "Nettoomsättning");
    EXPECT_EQ(rows[0].texts[1], CNum2(-1000.40).FormatText(NUMFMT_GROUPED));
    EXPECT_EQ(rows[0].texts[3], CNum2(-800).FormatText(NUMFMT_GROUPED));
    EXPECT_EQ(rows[2].kind, BRRR_SUM);
    EXPECT_EQ(rows[3].kind, BRRR_EMPTY);
    // The ids have gaps: numbered without a break from 2000000001, row 24 would end in 25, not 27.
    EXPECT_EQ(rows[24].id, 2000000027);
}

TEST_F(FunctionStatementSources, TheRegisteredWriterWritesTheKeywordFile)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "rrfunk-sources-test.txt";
    std::filesystem::remove(path);
    EXPECT_FALSE(WriteRRFunkFile(path.string().c_str()));
    RegisterStatementSources();
    ASSERT_TRUE(WriteRRFunkFile(path.string().c_str()));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    std::filesystem::remove(path);
}
