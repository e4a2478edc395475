/*
 * Tests the data layer behind the transaction grid without opening a window: which columns appear,
 * how typed text becomes rows and amounts, and how accounts are looked up. The grid object works
 * on a transaction through a pointer, and the tests write with StoreCellText and read the cells
 * back as text. Columns have a logical number and a visible position that shifts with the features
 * in use, so most accesses go through VisibleColumn. Accounts and the pages' context are global
 * and are reset around each test.
 */
#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/TransHanterare.h"
#include "pages/accounts/AccountDialogs.h"
#include "pages/accounts/TransGridData.h"
#include "system/MessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TransGrid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetAccountPagesContext();
        GetBokfData().Reset();
        GetClosingTransStore().Clear();
        GetKontoHanterare().GetOrCreateAccount(1930)->m_Name = "Företagskonto";
        GetKontoHanterare().GetOrCreateAccount(2440)->m_Name = "Leverantörsskulder";
        GetKontoHanterare().GetOrCreateAccount(3010)->m_Name = "Försäljning";
        // The grid does not own the transaction; both are members of the fixture and live equally
        // long.
        grid.m_pTrans = &trans;
    }
    void TearDown() override
    {
        ResetAccountPagesContext();
        GetClosingTransStore().Clear();
        GetBokfData().Reset();
    }
    // Adds a row directly to the transaction, past the grid. An amount of 0 leaves its side unset,
    // and the balances are recalculated because nothing else does so on this path.
    CTransRad* Row(int account, double debit, double credit)
    {
        CTransRad* r = trans.AddRow();
        r->m_Account.SetValue(account);
        if (debit != 0.0)
            r->m_Debit = CNum2(debit);
        if (credit != 0.0)
            r->m_Credit = CNum2(credit);
        trans.RecalculateBalances();
        return r;
    }
    // Takes the logical column, so a test need not know where the column currently stands. The
    // column has to be visible, as a hidden one has position -1.
    std::string Cell(int row, int logical)
    {
        CString text;
        return grid.GetCellText(text, row, grid.VisibleColumn(logical)).GetString();
    }
    std::vector<std::string> Headings()
    {
        std::vector<std::string> out;
        for (int c = 0; c < grid.GetColCount(); ++c) {
            CString text;
            out.push_back(grid.GetColumnHeading(text, c).GetString());
        }
        return out;
    }

    CTrans trans{&GetClosingTransStore()};
    CTransGridData grid;
    CScriptedMessageBoxes boxes;
};

TEST_F(TransGrid, ColumnsFollowTheFeaturesOfTheClosing)
{
    EXPECT_EQ(Headings(), (std::vector<std::string>{"Konto", "Benämning", "Saldo före", "Debet", "Kredit", "Saldo",
                                                    "Trans. info"}));
    // Of the four optional columns, features 2 and 3 are on: 7 + 2 = 9 columns. The employee
    // column moves up to position 2, right after account and name.
    GetAccountPagesContext().usesFeature = [](int feature) { return feature >= 2; };
    // The features are read when the columns are set up, so this call has to follow a change of
    // the callback.
    grid.SetupColumns();
    EXPECT_EQ(grid.GetColCount(), 9);
    EXPECT_EQ(grid.VisibleColumn(TRANSCOL_RESULT_UNIT), -1);
    EXPECT_EQ(grid.VisibleColumn(TRANSCOL_PROJECT), -1);
    EXPECT_EQ(grid.LogicalColumn(2), TRANSCOL_EMPLOYEE);
    GetAccountPagesContext().usesFeature = [](int) { return true; };
    grid.SetupColumns();
    EXPECT_EQ(grid.GetColCount(), 11);
    EXPECT_EQ(grid.GetStretchColumn(), 1);
}

// A negative amount moves to the opposite side as a positive one and clears the side it was typed
// in: -250 in debit becomes 250 in credit, and -75 in credit then becomes 75 in debit.
TEST_F(TransGrid, TypedAmountsKeepOneSideAndUnknownAccountsShowNoName)
{
    Row(1930, 100.0, 0.0);
    Row(4711, 0.0, 0.0);
    ASSERT_TRUE(grid.StoreCellText(0, grid.VisibleColumn(TRANSCOL_DEBIT), "-250"));
    EXPECT_EQ(Cell(0, TRANSCOL_DEBIT), "");
    EXPECT_EQ(Cell(0, TRANSCOL_CREDIT), "250,00");
    ASSERT_TRUE(grid.StoreCellText(0, grid.VisibleColumn(TRANSCOL_CREDIT), "-75"));
    EXPECT_EQ(Cell(0, TRANSCOL_DEBIT), "75,00");
    EXPECT_EQ(Cell(0, TRANSCOL_CREDIT), "");
    EXPECT_EQ(Cell(0, TRANSCOL_NAME), "Företagskonto");
    EXPECT_EQ(Cell(1, TRANSCOL_ACCOUNT), "4711");
    EXPECT_EQ(Cell(1, TRANSCOL_NAME), "");
    EXPECT_FALSE(grid.IsReadOnly(0, grid.VisibleColumn(TRANSCOL_ACCOUNT)));
    EXPECT_TRUE(grid.IsReadOnly(0, grid.VisibleColumn(TRANSCOL_NAME)));
    EXPECT_TRUE(grid.IsReadOnly(0, grid.VisibleColumn(TRANSCOL_BALANCE)));
}

TEST_F(TransGrid, TheEntryRowOffersTheBalancingAmountAndTypingThereAddsARow)
{
    Row(1930, 1000.0, 0.0);
    // One stored row plus the entry row at the end, which exists in the grid but not in the
    // transaction.
    ASSERT_EQ(grid.GetRowCount(), 2);
    // The literal is split after \xA0, because the hexadecimal escape would otherwise take the
    // following zeros as part of itself.
    EXPECT_EQ(Cell(1, TRANSCOL_CREDIT), "1\xA0" "000,00");
    EXPECT_EQ(Cell(1, TRANSCOL_DEBIT), "");
    // Naming an account in the entry row makes it a real row that keeps the offered 1000. The
    // transaction then balances, so the new entry row offers nothing.
    ASSERT_TRUE(grid.StoreCellText(1, grid.VisibleColumn(TRANSCOL_ACCOUNT), "2440 Leverantörsskulder"));
    ASSERT_EQ(trans.GetRowCount(), 2);
    EXPECT_EQ(trans.GetRow(1)->m_Account.GetValue(), 2440);
    EXPECT_EQ(Cell(1, TRANSCOL_CREDIT), "1\xA0" "000,00");
    EXPECT_EQ(Cell(2, TRANSCOL_CREDIT), "");
    EXPECT_EQ(Cell(2, TRANSCOL_DEBIT), "");
}

TEST_F(TransGrid, AnUnknownAccountIsTakenOnlyThroughTheCreateDialog)
{
    Row(1930, 100.0, 0.0);
    std::vector<CString> presets;
    GetAccountPagesContext().createAccountDialog = [&](const CString& preset, CWnd*) {
        presets.push_back(preset);
        GetKontoHanterare().GetOrCreateAccount(6110)->m_Name = "Kontorsmaterial";
        return 6110;
    };
    // Button 2 declines. The store call still returns true, so a refusal shows in m_bDeclined and
    // in the unchanged account 1930, not in the return value.
    boxes.QueueButton(2);
    ASSERT_TRUE(grid.StoreCellText(0, 0, "6110"));
    EXPECT_EQ(boxes.LastText(), "Angivet konto finns inte. Vill du skapa ett nytt konto?");
    EXPECT_EQ(trans.GetRow(0)->m_Account.GetValue(), 1930);
    EXPECT_TRUE(grid.m_bDeclined);
    EXPECT_TRUE(presets.empty());
    // Button 1 accepts: the typed number is handed to the create dialog, and the number that
    // dialog returns goes into the row.
    boxes.QueueButton(1);
    ASSERT_TRUE(grid.StoreCellText(0, 0, "6110"));
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(presets[0], "6110");
    EXPECT_EQ(trans.GetRow(0)->m_Account.GetValue(), 6110);
    EXPECT_EQ(Cell(0, TRANSCOL_NAME), "Kontorsmaterial");
}

// Empty text lists all three accounts, a full number narrows the list to that account, and a
// pattern with a star is matched against the names.
TEST_F(TransGrid, TheAccountDropDownFiltersAndSelectsTheTypedNumber)
{
    CAccountDropDown list;
    grid.AccountDropDown("", list);
    ASSERT_EQ(list.lines.size(), 3u);
    EXPECT_EQ(list.lines[0], "1930\tFöretagskonto");
    EXPECT_EQ(list.selected, 0);
    grid.AccountDropDown("2440", list);
    ASSERT_EQ(list.lines.size(), 1u);
    EXPECT_EQ(list.selected, 0);
    grid.AccountDropDown("Förs*", list);
    ASSERT_EQ(list.lines.size(), 1u);
    EXPECT_EQ(list.numbers[0], 3010);
    EXPECT_EQ(CTransGridData::ChosenAccountText(3010), "3010 Försäljning");
}

}  // namespace
