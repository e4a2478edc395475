// The change dialog answered without a display, as the tests of the balance update answer it.

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "sie/ImportSieKonto.h"
#include "sie/UpdateChangedKontoDlg.h"
#include "system/MessageBox.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Sets up a chart with one account and an importer with two: 1930, which differs from the chart in
// name and both balances, and 3010, which the chart lacks. The two vectors run in parallel, an
// index into the importer's list and the changes marked for it.
class ChangeDialogRunner : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetBokfData().Reset();
        CKonto* bank = GetKontoHanterare().GetOrCreateAccount(1930);
        bank->m_Name = "Bank";
        bank->m_BookBalance = CNum2(100.0);
        bank->m_PrevYearBalance = CNum2(80.0);
        Add(1930, "Bankkonto", 250.0, 0.0);
        // The name is longer than what the chart keeps: after the update the first test expects
        // only its first 50 characters, ending in "momsp".
        Add(3010, "Försäljning av konsulttjänster inom Sverige, momspliktig 25%", -900.0, -700.0);
        rows = {0, 1};
        flags = {SIECHANGE_NAME | SIECHANGE_BALANCE | SIECHANGE_PREVYEAR, SIECHANGE_NEW};
    }
    void TearDown() override
    {
        SetUpdateChangedKontoRunner(nullptr);
        GetBokfData().Reset();
    }
    void Add(int number, const char* name, double balance, double prevYear)
    {
        // The object is handed to the importer; the test keeps no pointer to it and never deletes
        // it.
        auto* a = new CImpKonto;
        a->m_Number = number;
        a->m_Name = name;
        a->m_ClosingBalance = CNum2(balance);
        a->m_PrevYearBalance = CNum2(prevYear);
        ASSERT_TRUE(importer.InsertAccount(a));
    }

    CScriptedMessageBoxes boxes;
    CImportSIEKonto importer;
    std::vector<int> rows, flags;
};

TEST_F(ChangeDialogRunner, ApproveAllWithoutADisplayWritesTheChart)
{
    int seenRows = -1;
    SetUpdateChangedKontoRunner([&](CUpdateChangedKontoDlg& d) {
        // Stored rather than checked here, with a start value of -1, so that a runner that is
        // never called also fails the comparison below.
        seenRows = d.RowCount;
        d.ApproveAll = true;
        return d.RunUpdate();
    });
    EXPECT_EQ(ShowUpdateChangedKontoDlg(importer, rows, flags, true), IDOK);
    EXPECT_EQ(seenRows, 2);
    CKontoHanterare& chart = GetKontoHanterare();
    ASSERT_EQ(chart.GetAccountCount(), 2);
    EXPECT_EQ(chart.FindAccount(1930)->m_Name, "Bankkonto");
    EXPECT_EQ(chart.FindAccount(1930)->m_BookBalance, CNum2(250.0));
    // The import carries 0.0 for the previous year. The update replaces the chart's 80.0 with it,
    // and the amount then counts as empty.
    EXPECT_TRUE(chart.FindAccount(1930)->m_PrevYearBalance.IsEmpty());
    EXPECT_EQ(chart.FindAccount(3010)->m_Name, "Försäljning av konsulttjänster inom Sverige, momsp");
    EXPECT_EQ(chart.FindAccount(3010)->m_PrevYearBalance, CNum2(-700.0));
    // The one box of the run: the reminder about accounts without a base account.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].labels, (std::vector<CString>{"OK"}));
}

TEST_F(ChangeDialogRunner, CancelChangesNothing)
{
    // The runner answers without calling RunUpdate, so any change found below would have been made
    // outside the approved update.
    SetUpdateChangedKontoRunner([](CUpdateChangedKontoDlg&) { return IDCANCEL; });
    EXPECT_EQ(ShowUpdateChangedKontoDlg(importer, rows, flags, true), IDCANCEL);
    CKontoHanterare& chart = GetKontoHanterare();
    EXPECT_EQ(chart.GetAccountCount(), 1);
    EXPECT_EQ(chart.FindAccount(1930)->m_Name, "Bank");
    EXPECT_EQ(chart.FindAccount(1930)->m_PrevYearBalance, CNum2(80.0));
    // Setting up the chart in SetUp does not mark the closing as modified, so this also shows that
    // a cancelled dialog leaves no mark.
    EXPECT_FALSE(GetBokfData().IsModified());
}

TEST_F(ChangeDialogRunner, RowsBeyondTheFlagsOrTheListAreLeftOut)
{
    // More row indices than flags: only the rows with both count; an index outside the
    // importer's list is no row.
    rows = {0, 7, 1};
    // Three rows meet two flags: 0 pairs with the balance change and 7 with the new account, while
    // the last row, 3010, has no flag and falls away. That is why RowCount is 2 and 3010 is
    // missing from the chart afterwards.
    flags = {SIECHANGE_BALANCE, SIECHANGE_NEW};
    SetUpdateChangedKontoRunner([](CUpdateChangedKontoDlg& d) {
        EXPECT_EQ(d.RowCount, 2);
        int f = -1;
        // Row 1 of the dialog holds index 7, but the importer has only two accounts, so the text
        // is empty. Approving everything must pass over that row too.
        EXPECT_EQ(d.GetRowText(1, f), "");
        d.ApproveAll = true;
        return d.RunUpdate();
    });
    EXPECT_EQ(ShowUpdateChangedKontoDlg(importer, rows, flags, false), IDOK);
    EXPECT_EQ(GetKontoHanterare().FindAccount(1930)->m_BookBalance, CNum2(250.0));
    EXPECT_EQ(GetKontoHanterare().FindAccount(3010), nullptr);
}

} // namespace
