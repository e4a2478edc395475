/*
 * Drives the mapping grid the way the grid layer and a typing user would: it asks for texts,
 * colours and controls by row and column and stores typed text into cells. A recording owner
 * stands in for the dialog, deciding whether an edit may go through and counting the notices that
 * follow. StoreCellText changes the grid's rows, and the chart of accounts stays as it was until
 * ApplyToChart. Base accounts and their codes come from the fixture's base chart, while field code
 * labels depend on the company form. Accounts go into the chart before Initialize, and the view
 * decides which rows the cell positions refer to.
 */
#include "MappingGridTestSupport.h"

#include "mapping/fieldcodes/FieldCodeTables.h"
#include "pages/mapping/KopplingsGridData.h"
#include "ui/controls/grids/PGridBase.h"
#include "values/StrUtil.h"

#include <string>
#include <tuple>
#include <vector>

// How the mapping grid answers the grid layer and stores what the user types into it.

namespace {

std::string Text(const CString& s) { return std::string(s.GetString(), static_cast<size_t>(s.GetLength())); }

// The dialog side of the grid: answers the may-change query as told and counts what it hears.
class CRecordingOwner : public CKopplingsGridOwner
{
public:
    CWnd* GetGridOwnerWindow() override { return nullptr; }
    // Refused queries are counted as well, so a test can tell a refusal from a question never
    // asked.
    bool MayChangeMapping() override
    {
        ++queries;
        return allow;
    }
    void SetMappingChanged() override { ++changes; }
    void UpdateMappingStatus() override { ++statusUpdates; }
    // Read when the view is built; false leaves out the accounts that are not used.
    bool ShowsAllAccounts() override { return showAll; }

    // By default edits are allowed and all accounts shown, so a test sets just what it wants to
    // differ.
    bool allow = true;
    bool showAll = true;
    int queries = 0;
    int changes = 0;
    int statusUpdates = 0;
};

class GridEdit : public MappingModelTest
{
protected:
    // 1930 has another name here than in the chart, which shows where a cell takes its name from.
    // 3000 is the one base account with a second code, so a lookup that dropped it would be
    // noticed.
    void SetUp() override
    {
        MappingModelTest::SetUp();
        baseChart->Add(1510, "Kundfordringar", 7251, 0);
        baseChart->Add(1930, "Checkräkningskonto", 7281, 0);
        baseChart->Add(2330, "Checkräkningskredit", 7365, 0);
        baseChart->Add(2440, "Leverantörsskulder", 7368, 0);
        baseChart->Add(3000, "Försäljning", 7410, 7650);
    }

    // 1510 single; 1930 a pair whose credit half goes to 2330; 3000 single.
    void BuildPairChart()
    {
        AddAccount(1510, "Kundfordringar", 1510, 7251, 0);
        AddAccount(1930, "Bank", 1930, 7281, 0, 2330, 7365, 0);
        AddAccount(3000, "Försäljning", 3000, 7410, 0);
    }

    // The text is copied out while the buffer still lives. Row and column count from 0, and the
    // row is a position in the view.
    std::string Cell(int row, int col)
    {
        CString text;
        return Text(grid.GetCellText(text, row, col));
    }

    // Declared before the grid and so destroyed after it: the grid is given a pointer to the owner
    // and must not outlive it.
    CRecordingOwner owner;
    CKopplingsGridData grid;
};

TEST_F(GridEdit, CellTextsOfAPairAndTheLabelsOfTheCompanyForm)
{
    BuildPairChart();
    AddAccount(3010, "Okänd kod", 3000, 1234, 0);
    AddAccount(3020, "Ej kopplad", 0, 0, 0);
    AddAccount(3030, "Utanför baskontoplanen", 3999, 0, 0);
    // Six accounts give seven rows, as 1930 takes rows 1 and 2.
    grid.Initialize(&owner, -1);
    ASSERT_EQ(grid.GetRowCount(), 7);

    // A known code shows its box label of company form 1, never its number.
    auto label = [](int code) {
        // Takes the expected label from the same table as the grid, and checks that there is one
        // and that it is not just the number. A code missing from the table thus fails here
        // instead of matching its own number.
        const std::string text = Text(GetSruCodeText(code, 1));
        EXPECT_FALSE(text.empty());
        EXPECT_NE(text, std::to_string(code));
        return text;
    };
    // Row by row: account, D/K, base account, field code 1, field code 2.
    const std::vector<std::vector<std::string>> expected = {
        {"1510 Kundfordringar", "", "1510 Kundfordringar", label(7251), ""},
        {"1930 Bank", "D", "1930 Checkräkningskonto", label(7281), ""},
        {"1930 Bank", "K", "2330 Checkräkningskredit", label(7365), ""},
        {"3000 Försäljning", "", "3000 Försäljning", label(7410), ""},
        {"3010 Okänd kod", "", "3000 Försäljning", "1234", ""},
        {"3020 Ej kopplad", "", "", "", ""},
        {"3030 Utanför baskontoplanen", "", "3999 ", "", ""},
    };
    // Unknown values show in two ways: code 1234 has no label and appears as its number, while
    // base account 3999 has no name in the base chart and appears as the number and a blank. A
    // code or base account of 0 gives an empty cell.
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
            EXPECT_EQ(Cell(row, col), expected[static_cast<size_t>(row)][static_cast<size_t>(col)]) << row << "," << col;
    // Seven rows make 6 the last valid index, and a row past it reads as empty text.
    EXPECT_EQ(Cell(7, 0), "") << "outside the view";

    // A code whose box has another label on form 3's return reads as that one.
    ASSERT_TRUE(grid.StoreCellText(3, 3, "7232"));
    // The row keeps the code, and the label is looked up at each read. Changing the form therefore
    // changes the text from 2.9 to 2.8 without a new Initialize.
    EXPECT_EQ(Cell(3, 3), "2.9");
    host.companyForm = 3;
    EXPECT_EQ(Cell(3, 3), "2.8");
}

TEST_F(GridEdit, TheGridLayersQuestions)
{
    BuildPairChart();
    grid.Initialize(&owner, -1);
    CString title;
    // Each entry holds the column, its heading, whether it is read-only, its width in percent and
    // the control that edits it. The widths add up to 100: 36 + 7 + 37 + 10 + 10.
    const std::vector<std::tuple<int, std::string, bool, int, int>> columns = {
        {0, "Konto", true, 36, kGridEditId},
        {1, "D/K", true, 7, kGridEditId},
        {2, "Baskonto", false, 37, 59748},
        {3, "Fältkod 1", false, 10, kGridDialogComboId},
        {4, "Fältkod 2", false, 10, kGridDialogComboId},
    };
    for (const auto& [col, heading, readOnly, percent, control] : columns) {
        EXPECT_EQ(Text(grid.GetColumnHeading(title, col)), heading);
        EXPECT_EQ(grid.IsReadOnly(0, col), readOnly) << col;
        EXPECT_EQ(grid.GetColumnPercent(col), percent) << col;
        EXPECT_EQ(grid.GetCellControl(0, col), control) << col;
        EXPECT_EQ(grid.GetActivationMode(0, col), readOnly ? 8 : 4) << col;
    }
    EXPECT_EQ(grid.GetColCount(), 5);
    EXPECT_EQ(grid.GetStretchColumn(), 2);
    // The row count is one past the last row, a position that gets an answer of its own.
    EXPECT_EQ(grid.GetActivationMode(grid.GetRowCount(), 2), 12);
    // The number that Baskonto gives as its control is also the id of a string resource.
    EXPECT_EQ(Text(LoadResString(59748)), "KopEU");

    // Both rows of the pair are mid grey, the single rows are not.
    for (int row = 0; row < 4; ++row) {
        const bool pair = row == 1 || row == 2;
        // Compares two truth values: a pair's row must have the grey, and a single row must not.
        EXPECT_EQ(grid.GetEditableCellColor(row, 2) == RGB(128, 128, 128), pair) << row;
        EXPECT_EQ(grid.GetReadOnlyCellColor(row, 0) == RGB(128, 128, 128), pair) << row;
    }
    // Filled with 1, which is neither black nor the light grey expected below, so an output left
    // unset cannot pass those checks.
    COLORREF colours[5] = {1, 1, 1, 1, 1};
    EXPECT_TRUE(grid.GetCurrentRowColors(colours[0], colours[1], colours[2], colours[3], colours[4]));
    EXPECT_EQ(colours[0], 0u);
    EXPECT_EQ(colours[1], colours[2]);
    EXPECT_EQ(colours[3], 0u);
    EXPECT_EQ(colours[4], RGB(192, 192, 192));
}

TEST_F(GridEdit, TypingABaseAccountStoresItWithItsCodesAndAnUnknownOneChangesNothing)
{
    // Codes 1 and 2 are not those of the base chart, so the first accepted number must visibly
    // replace both.
    AddAccount(1510, "Kundfordringar", 1510, 1, 2);
    grid.Initialize(&owner, -1);
    // The cases run in order on the same row, each starting from what the last one left. The
    // expected number of changes is therefore a running total: 1 after the first case, still 1
    // through the ignored ones and 2 at the end.
    const struct
    {
        const char* typed;
        int base, code1, code2;
        int changes;
    } cases[] = {
        {"1930 Bank", 1930, 7281, 0, 1},
        {"1930", 1930, 7281, 0, 1},        // the current base account: nothing happens
        {"9999 Saknas", 1930, 7281, 0, 1}, // not in the base chart
        {"Bank", 1930, 7281, 0, 1},        // no digits: 0, not in the base chart
        {"3000Försäljning", 3000, 7410, 7650, 2},
    };
    for (const auto& c : cases) {
        // Digits at the start of the text make the number, with or without a blank after them:
        // "3000Försäljning" gives 3000.
        EXPECT_TRUE(grid.StoreCellText(0, 2, c.typed)) << c.typed << ": an ignored number counts as accepted";
        const CKontoplanKontoInfo& row = grid.GetRows()[0];
        EXPECT_EQ(row.m_BaseAccount, c.base) << c.typed;
        EXPECT_EQ(row.m_FieldCode1, c.code1) << c.typed;
        EXPECT_EQ(row.m_FieldCode2, c.code2) << c.typed;
        EXPECT_EQ(owner.changes, c.changes) << c.typed;
    }
    // Every stored change also asks for a status update, and ignored input asks for neither.
    EXPECT_EQ(owner.statusUpdates, owner.changes);
    EXPECT_EQ(GetKontoHanterare().FindAccount(1510)->m_BaseAccount, 1510) << "the chart waits for ApplyToChart";
}

TEST_F(GridEdit, EditingEitherRowOfAPairKeepsBothEqualAndApplyWritesBothHalves)
{
    BuildPairChart();
    grid.Initialize(&owner, -1);
    // The same column means different fields in the two rows: on the credit row it sets the credit
    // base account, on the debit row the ordinary one.
    ASSERT_TRUE(grid.StoreCellText(2, 2, "2440"));      // the credit row's base account
    ASSERT_TRUE(grid.StoreCellText(1, 2, "1510"));      // then the debit row's
    // Comes after the base account, because storing 2440 also sets its codes 7368 and 0 and would
    // overwrite a second code typed earlier.
    ASSERT_TRUE(grid.StoreCellText(2, 4, "7650"));      // a credit field code by its number
    const CKontoplanKontoInfo& debit = grid.GetRows()[1];
    const CKontoplanKontoInfo& credit = grid.GetRows()[2];
    // Three edits, made on different halves, must show in both rows, since each carries the whole
    // mapping.
    for (const CKontoplanKontoInfo* row : {&debit, &credit}) {
        EXPECT_EQ(row->m_BaseAccount, 1510);
        EXPECT_EQ(row->m_FieldCode1, 7251);
        EXPECT_EQ(row->m_CreditBaseAccount, 2440);
        EXPECT_EQ(row->m_CreditFieldCode1, 7368);
        EXPECT_EQ(row->m_CreditFieldCode2, 7650);
    }
    // The values are shared between the halves but the flags are not: copying a whole row over the
    // other would break them.
    EXPECT_EQ(debit.m_HasCreditRow, 1);
    EXPECT_EQ(debit.m_IsCreditRow, 0);
    EXPECT_EQ(credit.m_HasCreditRow, 0);
    EXPECT_EQ(credit.m_IsCreditRow, 1);
    EXPECT_EQ(grid.GetRows()[0].m_BaseAccount, 1510) << "the row before the pair is untouched";
    EXPECT_EQ(grid.GetRows()[3].m_BaseAccount, 3000) << "the row after the pair is untouched";

    // The two rows become one account again, with the debit values in the ordinary fields and the
    // credit values in the credit ones.
    ASSERT_TRUE(grid.ApplyToChart(true));
    const CKonto& account = *GetKontoHanterare().FindAccount(1930);
    EXPECT_EQ(account.m_BaseAccount, 1510);
    EXPECT_EQ(account.m_FieldCode1, 7251);
    EXPECT_EQ(account.m_BaseAccountCredit, 2440);
    EXPECT_EQ(account.m_FieldCode1Credit, 7368);
    EXPECT_EQ(account.m_FieldCode2Credit, 7650);
}

TEST_F(GridEdit, FieldCodesByLabelAndARefusedQueryStoresNothing)
{
    AddAccount(3000, "Försäljning", 3000, 7410, 0);
    grid.Initialize(&owner, -1);

    // "3.2" occurs twice in the INK4R table: the first entry's code is taken.
    host.companyForm = 3;
    int firstCode = 0;
    // The table ends with an entry whose code is -1. The search stops at the first match, the same
    // choice the grid is expected to make.
    for (const CFieldCodeTableEntry* e = FieldCodeTable(EFieldCodeTable::INK4R); e->code != -1; ++e)
        if (std::string(e->label) == "3.2") {
            firstCode = e->code;
            break;
        }
    // Text that is not recognised also gives 0, so a code of 0 here would make the next check
    // prove nothing.
    ASSERT_NE(firstCode, 0);
    ASSERT_TRUE(grid.StoreCellText(0, 3, "3.2"));
    EXPECT_EQ(grid.GetRows()[0].m_FieldCode1, firstCode);
    ASSERT_TRUE(grid.StoreCellText(0, 4, "ingen kod"));
    EXPECT_EQ(grid.GetRows()[0].m_FieldCode2, 0) << "a text without a label or number gives 0";

    const int changes = owner.changes;
    // From here on the owner refuses, and StoreCellText has to return false and leave the row and
    // the change count as they were.
    owner.allow = false;
    EXPECT_FALSE(grid.StoreCellText(0, 2, "1930"));
    EXPECT_FALSE(grid.StoreCellText(0, 3, "7281"));
    EXPECT_EQ(grid.GetRows()[0].m_BaseAccount, 3000);
    EXPECT_EQ(grid.GetRows()[0].m_FieldCode1, firstCode);
    EXPECT_EQ(owner.changes, changes);
    // Two accepted and two refused edits make four queries at least; asking more than once for an
    // edit is allowed.
    EXPECT_GE(owner.queries, 4);

    // Without an owner nothing is asked and the edit goes through.
    CKopplingsGridData alone;
    alone.Initialize(nullptr, -1);
    // The second grid starts from the chart, which still has base account 3000 since nothing was
    // applied.
    EXPECT_TRUE(alone.StoreCellText(0, 2, "1930"));
    EXPECT_EQ(alone.GetRows()[0].m_BaseAccount, 1930);
}

TEST_F(GridEdit, TheFieldCodeChoiceListFollowsTheCompanyFormAndTheTypedText)
{
    // Counts the blank first entry but not the closing one with code -1.
    auto tableSize = [](EFieldCodeTable table) {
        int n = 0;
        for (const CFieldCodeTableEntry* e = FieldCodeTable(table); e->code != -1; ++e)
            ++n;
        return n;
    };
    // Neither a valid index nor the -1 for no selection, so a call that left it alone would be
    // noticed.
    int selected = -2;
    // Form 4's second field code lists the INK2S table, the blank entry first.
    std::vector<CFieldCodeChoice> all = FieldCodeChoices(4, 4, "", true, selected);
    ASSERT_EQ(static_cast<int>(all.size()), tableSize(EFieldCodeTable::INK2S));
    EXPECT_EQ(Text(all[0].row), "\t");
    // A list row is the label, a tab and the description, the two columns of the drop-down list.
    EXPECT_EQ(Text(all[1].row), Text(CString(FieldCodeTable(EFieldCodeTable::INK2S)[1].label) + "\t" +
                                     FieldCodeTable(EFieldCodeTable::INK2S)[1].text));
    EXPECT_EQ(selected, 0);
    // Column 3, the first field code, has a table of its own for the same form.
    EXPECT_EQ(static_cast<int>(FieldCodeChoices(4, 3, "", true, selected).size()), tableSize(EFieldCodeTable::NE));
    // A form without a table gives an empty list and -1, so the caller must check before using the
    // index.
    EXPECT_TRUE(FieldCodeChoices(7, 3, "", true, selected).empty());
    EXPECT_EQ(selected, -1);

    // A typed text keeps only the rows it matches; every one of them matches it.
    const std::vector<CFieldCodeChoice> typed = FieldCodeChoices(4, 4, "4.3*", false, selected);
    // The star stands for any ending. At least two rows are needed here so that the selection
    // below is made among several.
    ASSERT_GE(typed.size(), 2u);
    EXPECT_LT(typed.size(), all.size());
    for (const CFieldCodeChoice& choice : typed)
        EXPECT_EQ(Text(choice.label).rfind("4.3", 0), 0u) << Text(choice.row);
    // No label equals the typed text, so the first of the matching rows is selected.
    EXPECT_EQ(selected, 0);

    // The entry whose label equals the text is selected among several.
    const std::vector<CFieldCodeChoice> exact = FieldCodeChoices(4, 4, "4.3.b", true, selected);
    // Stops the test at -1, which the cast below would turn into a huge index.
    ASSERT_GE(selected, 0);
    EXPECT_EQ(Text(exact[static_cast<size_t>(selected)].label), "4.3.b");

    // A single matching row is selected.
    const std::vector<CFieldCodeChoice> one = FieldCodeChoices(4, 4, "4.14.b", false, selected);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(selected, 0);

    // The list's header and columns, and a chosen entry's cell text.
    CKopplingsGridData data;
    CString text;
    // The grid was never initialised: header and row text depend on the column and the given text,
    // not on the rows.
    ASSERT_TRUE(data.GetComboListHeader(0, 0, 3, text));
    EXPECT_EQ(Text(text), "Fältkod\tBeskrivning");
    // The part before the tab goes into the cell, and StoreCellText can turn such a label back
    // into its code.
    ASSERT_TRUE(data.GetComboRowText(0, 0, 4, "4.3.b\tNågot", text));
    EXPECT_EQ(Text(text), "4.3.b");
    EXPECT_FALSE(data.GetComboListHeader(0, 0, 2, text)) << "the base account has its own combo";
}

TEST_F(GridEdit, TheUsedRowsViewFollowsTheOwnersChoice)
{
    // A previous year's balance of either sign makes an account used. 1930 has none, so both its
    // rows drop out of the view.
    AddAccount(1510, "Kundfordringar", 1510).m_PrevYearBalance = CNum2(5.0);
    AddAccount(1930, "Bank", 1930, 0, 0, 2330);
    AddAccount(3000, "Försäljning", 3000).m_PrevYearBalance = CNum2(-5.0);
    owner.showAll = false;
    grid.Initialize(&owner, -1);
    ASSERT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(Cell(1, 0), "3000 Försäljning");
    // An edit through the view reaches the row behind it.
    ASSERT_TRUE(grid.StoreCellText(1, 2, "1930"));
    // View row 1 is row 3 of the full list, after 1510 and the two hidden rows of 1930. Using the
    // view position directly would have changed the debit row of 1930.
    EXPECT_EQ(grid.GetRows()[3].m_BaseAccount, 1930);
    // The argument decides here: the owner still answers false, yet all four rows come back.
    grid.RebuildView(true);
    EXPECT_EQ(grid.GetRowCount(), 4);
}

} // namespace
