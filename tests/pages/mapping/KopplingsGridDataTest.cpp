/*
 * Exercises the mapping grid's data object against a small chart of accounts held in shared state.
 * The chart is filled first and Initialize then turns it into grid rows, an account with a credit
 * base account giving two of them. From there the tests alter the rows directly or through an
 * imported XML text, and check what ApplyToChart writes back to the chart. The last group checks
 * the document and file name built from rows, company data and dates, and the copy stored through
 * the mapping server. Rows are a copy taken at Initialize, so a chart changed afterwards needs a
 * new Initialize before the rows show it.
 */
#include "MappingGridTestSupport.h"

#include "pages/mapping/KopplingsGridData.h"
#include "mapping/MappingServerInterface.h"
#include "mapping/server/LocalMappingServer.h"
#include "platform/com/Com.h"
#include "ui/controls/grids/PGridData.h"

namespace {

using GridData = MappingModelTest;

// Copies by length instead of stopping at a zero byte, so the comparisons see the whole string.
std::string Text(const CString& s) { return std::string(s.GetString(), static_cast<size_t>(s.GetLength())); }

// Both rows of a pair carry the full mapping of the account, debit and credit side alike. Just the
// two flags m_HasCreditRow and m_IsCreditRow tell which half a row stands for.
TEST_F(GridData, AnAccountWithACreditBaseAccountGivesADebitRowAndItsCreditRow)
{
    // After number and name come the base account and its two field codes, then the credit base
    // account and its two field codes. Left out or 0, the credit base account gives a single row.
    AddAccount(1510, "Kundfordringar", 1510, 7251, 0);
    CKonto& split = AddAccount(1930, "Bank", 1930, 7281, 0, 2330, 7365, 0);
    split.m_PrevYearBalance = CNum2(100.0);
    AddAccount(3000, "Försäljning", 3000, 7410, 0);
    std::vector<CKontoplanKontoInfo> rows;
    int selected = 0;
    // Three accounts give four rows: 1510 at 0, 1930 debit at 1, 1930 credit at 2 and 3000 at 3.
    // The selected value is thus a row index, and the credit row counts in it.
    BuildMappingRows(rows, 3000, selected);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(selected, 3);
    const CKontoplanKontoInfo& debit = rows[1];
    const CKontoplanKontoInfo& credit = rows[2];
    EXPECT_EQ(debit.m_Account, 1930);
    EXPECT_EQ(credit.m_Account, 1930);
    EXPECT_EQ(debit.m_HasCreditRow, 1);
    EXPECT_EQ(debit.m_IsCreditRow, 0);
    EXPECT_EQ(credit.m_HasCreditRow, 0);
    EXPECT_EQ(credit.m_IsCreditRow, 1);
    for (const CKontoplanKontoInfo* row : {&debit, &credit}) {
        EXPECT_EQ(row->m_BaseAccount, 1930);
        EXPECT_EQ(row->m_FieldCode1, 7281);
        EXPECT_EQ(row->m_CreditBaseAccount, 2330);
        EXPECT_EQ(row->m_CreditFieldCode1, 7365);
        EXPECT_EQ(row->m_Used, 1) << "a previous year's balance makes the account used";
    }
    EXPECT_EQ(rows[0].m_HasCreditRow, 0);
    EXPECT_EQ(rows[0].m_Used, 0);

    // No account has the number -1. The variable still holds 3 from the call before, so the check
    // proves that a miss is written out as -1.
    BuildMappingRows(rows, -1, selected);
    EXPECT_EQ(selected, -1);
}

TEST_F(GridData, TheObjectHoldsTheGridLayersDefaultFlagForItsLife)
{
    // Starts from false so that the constructor's change to the library-wide flag can be seen.
    GridLibrary().shadeAlternateRows = false;
    {
        CKopplingsGridData grid;
        EXPECT_TRUE(GridLibrary().shadeAlternateRows);
        EXPECT_TRUE(grid.m_OwnCompanyData);
        EXPECT_TRUE(grid.m_OrgNumber.IsEmpty());
        EXPECT_TRUE(grid.m_YearStart.IsBlank());
        EXPECT_TRUE(grid.m_YearEnd.IsBlank());
    }
    // The inner block has ended and the grid is destroyed, which brings back the value from before
    // its construction.
    EXPECT_FALSE(GridLibrary().shadeAlternateRows);
    ResetGridLibrary();
}

// With no owner to ask whether all accounts are shown, the view takes in accounts that have no
// balance too.
TEST_F(GridData, InitializeWithoutOwnerViewsEveryRow)
{
    AddAccount(1510, "Kundfordringar", 1510);
    AddAccount(1930, "Bank", 1930, 0, 0, 2330);
    CKopplingsGridData grid;
    // The return value is the row of the wanted account. For a pair it is the debit row, so 1930
    // gives 1 and not 2.
    EXPECT_EQ(grid.Initialize(nullptr, 1930), 1);
    EXPECT_EQ(grid.GetRowCount(), 3);
    CString text;
    EXPECT_EQ(Text(grid.GetCellText(text, 1, 1)), "D");
    EXPECT_EQ(Text(grid.GetCellText(text, 2, 1)), "K");
    EXPECT_EQ(Text(grid.GetCellText(text, 0, 0)), "1510 Kundfordringar");
}

// ---- ImportXmlChart ----------------------------------------------------------------------------

TEST_F(GridData, AnImportedDebitCreditPairInsertsTheCreditRowWithTheBaseChartsCodes)
{
    // The base chart supplies the field codes for imported base accounts: the text itself names
    // accounts but no codes.
    baseChart->Add(1510, "Kundfordringar", 7251, 0);
    baseChart->Add(1930, "Företagskonto", 7281, 0);
    baseChart->Add(2330, "Checkräkningskredit", 7365, 0);
    baseChart->Add(2440, "Leverantörsskulder", 7368, 0);
    // Codes 1 and 2 differ from the base chart's 7251 and 0, so a needless new lookup for this
    // account would show.
    AddAccount(1510, "Kundfordringar", 1510, 1, 2);
    AddAccount(1930, "Bank", 0);
    AddAccount(1940, "Bank 2", 0);
    AddAccount(2440, "Leverantörer", 2440, 7368, 0, 1680, 7261, 0);
    CKopplingsGridData grid;
    grid.Initialize(nullptr, -1);
    // 1510, 1930 and 1940 give one row each and 2440 gives two. 1930 has no credit half until the
    // import.
    ASSERT_EQ(grid.GetRows().size(), 5u);
    const CString text = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Accounting><Accounts>"
                         "<Account><Id>1510</Id><Name>Kunder</Name></Account>"
                         "<Account><Id>1930</Id><Name>Bankkonto</Name><BaseId>1930</BaseId><BaseIdK>2330</BaseIdK></Account>"
                         "<Account><Id>1940</Id><Name>Bank 2</Name><BaseId>1999</BaseId></Account>"
                         "<Account><Id>2440</Id><Name>Leverantörsskulder</Name><BaseId>2440</BaseId></Account>"
                         "</Accounts></Accounting>";
    grid.ImportXmlChart(text);
    const std::vector<CKontoplanKontoInfo>& rows = grid.GetRows();
    // The credit row for 1930 goes in at index 2, right after its debit row. That moves 1940 from
    // 2 to 3 and the pair 2440 from 3 and 4 to 4 and 5.
    ASSERT_EQ(rows.size(), 6u);
    // Not mapped by the text: unchanged.
    EXPECT_EQ(Text(rows[0].m_Name), "Kundfordringar");
    // The text names this account "Kunder" but gives no BaseId, and without one neither the name
    // nor the codes are taken over.
    EXPECT_EQ(rows[0].m_FieldCode1, 1);
    // The pair of the text: a debit row and an inserted credit row with the same values.
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(rows[i].m_Account, 1930);
        EXPECT_EQ(Text(rows[i].m_Name), "Bankkonto");
        EXPECT_EQ(rows[i].m_BaseAccount, 1930);
        EXPECT_EQ(rows[i].m_FieldCode1, 7281);
        EXPECT_EQ(rows[i].m_CreditBaseAccount, 2330);
        EXPECT_EQ(rows[i].m_CreditFieldCode1, 7365);
    }
    EXPECT_EQ(rows[1].m_HasCreditRow, 1);
    EXPECT_EQ(rows[2].m_IsCreditRow, 1);
    EXPECT_EQ(rows[2].m_HasCreditRow, 0);
    // A base account the base chart lacks brings codes 0.
    EXPECT_EQ(rows[3].m_BaseAccount, 1999);
    EXPECT_EQ(rows[3].m_FieldCode1, 0);
    EXPECT_EQ(rows[3].m_HasCreditRow, 0);
    // A pair the text maps without a credit base account keeps its credit half.
    EXPECT_EQ(rows[4].m_Account, 2440);
    EXPECT_EQ(rows[4].m_HasCreditRow, 1);
    EXPECT_EQ(rows[4].m_CreditBaseAccount, 1680);
    EXPECT_EQ(rows[5].m_IsCreditRow, 1);
    EXPECT_EQ(grid.GetRowCount(), 6) << "the view follows the rows";

    // A text that does not parse changes nothing.
    const std::vector<CKontoplanKontoInfo> before = grid.GetRows();
    // The elements are never closed, so the text is not well-formed XML. The rows were copied
    // beforehand because GetRows hands out a reference to the live vector.
    grid.ImportXmlChart("<Accounting><Accounts><Account>");
    EXPECT_EQ(grid.GetRows().size(), before.size());
}

// ---- ApplyToChart -----------------------------------------------------------------------------

class GridApply : public MappingModelTest
{
protected:
    // The accounts must be in the chart before Initialize, which gives the rows 1510, 1930 debit,
    // 1930 credit and 3000. The mapping date lies well before the test's today, so a new date
    // after an apply stands out.
    void SetUp() override
    {
        MappingModelTest::SetUp();
        AddAccount(1510, "Kundfordringar", 1510, 7251, 0);
        AddAccount(1930, "Bank", 1930, 7281, 0, 2330, 7365, 0);
        AddAccount(3000, "Försäljning", 3000, 7410, 0);
        GetBokfData().m_MappingDate = CPDate(2010, 1, 1);
        grid.Initialize(nullptr, -1);
    }

    CKopplingsGridData grid;
};

// A row whose number is not in the chart makes ApplyToChart create the account from the row's
// values.
TEST_F(GridApply, AnAccountAboveEveryOtherIsCreatedWithEmptyBalances)
{
    CKontoplanKontoInfo row;
    row.m_Account = 8999;
    row.m_Name = "Årets resultat";
    row.m_BaseAccount = 8999;
    row.m_FieldCode1 = 7450;
    row.m_CreditBaseAccount = 0;
    // Added last because 8999 is the highest number: ApplyToChart compares chart and rows side by
    // side, which needs both in ascending order.
    grid.GetRows().push_back(row);
    ASSERT_TRUE(grid.ApplyToChart(false));
    CKonto* created = GetKontoHanterare().FindAccount(8999);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(Text(created->m_Name), "Årets resultat");
    EXPECT_EQ(created->m_BaseAccount, 8999);
    EXPECT_EQ(created->m_FieldCode1, 7450);
    EXPECT_TRUE(created->m_BookBalance.IsEmpty());
    EXPECT_TRUE(created->m_Budget.IsEmpty());
    EXPECT_TRUE(created->m_PrevYearBalance.IsEmpty());
    EXPECT_TRUE(created->m_InStatement);
    // The three accounts whose rows did not change are absent from the list, so the recheck is
    // told of the written account alone.
    EXPECT_EQ(host.rechecked, std::vector<int>({8999}));
}

// An account whose rows are gone from the grid is deleted from the chart. Here the rows end at
// 1930 while the chart still has 3000 to come.
TEST_F(GridApply, AnAccountAboveEveryRemainingRowIsRemoved)
{
    grid.GetRows().pop_back(); // 3000
    ASSERT_TRUE(grid.ApplyToChart(false));
    EXPECT_EQ(ChartNumbers(), std::vector<int>({1510, 1930}));
    EXPECT_TRUE(host.rechecked.empty()) << "a removal writes no account";
}

TEST_F(GridApply, NothingChangedWritesNothingButReDatesAndSorts)
{
    // The chart out of order, the rows built from it; a change of letter case alone is no
    // change.
    CKontoHanterare& chart = GetKontoHanterare();
    // Removing 1510 and adding it again moves it to the end of the chart, behind 3000.
    chart.RemoveAccount(1510);
    AddAccount(1510, "Kundfordringar", 1510, 7251, 0);
    ASSERT_EQ(ChartNumbers(), std::vector<int>({1930, 3000, 1510}));
    // SetUp built the rows in the old order. Built anew they follow the chart, so 1510 is now the
    // last row, the one that back() reaches below.
    grid.Initialize(nullptr, -1);
    grid.GetRows().back().m_Name = "KUNDFORDRINGAR";
    ASSERT_TRUE(grid.ApplyToChart(false));
    // The recheck runs once even with nothing written, and its list of accounts is then empty.
    EXPECT_EQ(host.rechecks, 1);
    EXPECT_TRUE(host.rechecked.empty());
    EXPECT_EQ(Text(chart.FindAccount(1510)->m_Name), "Kundfordringar");
    // The date 2010-01-01 from SetUp gives way to the test's today, although no account was
    // changed.
    EXPECT_EQ(GetBokfData().m_MappingDate.FormatDate(3, '-'), CString("2014-03-14"));
    EXPECT_EQ(ChartNumbers(), std::vector<int>({1510, 1930, 3000}));
    EXPECT_GT(host.refreshes, 0);
}

TEST_F(GridApply, ChangedRowsAreWrittenAndPairsLineUp)
{
    std::vector<CKontoplanKontoInfo>& rows = grid.GetRows();
    ASSERT_EQ(rows.size(), 4u);
    // 1930 loses its credit row; 3000 gains one.
    rows.erase(rows.begin() + 2);
    // Taking out the credit row is not enough: the debit row carries the credit mapping as well,
    // so its flag, credit base account and code must be cleared with it.
    rows[1].m_HasCreditRow = 0;
    rows[1].m_CreditBaseAccount = 0;
    rows[1].m_CreditFieldCode1 = 0;
    CKontoplanKontoInfo& sales = rows[2];
    sales.m_CreditBaseAccount = 3010;
    sales.m_CreditFieldCode1 = 7411;
    sales.m_HasCreditRow = 1;
    // Copied before push_back, which may move the vector's storage and leave the reference to the
    // sales row dangling. The copy differs from the debit row in the two flags alone.
    CKontoplanKontoInfo credit = sales;
    credit.m_HasCreditRow = 0;
    credit.m_IsCreditRow = 1;
    rows.push_back(credit);
    rows[0].m_Name = "Kunder";
    // The argument true keeps the names of the chart: 1510 stays "Kundfordringar" although its row
    // says "Kunder".
    ASSERT_TRUE(grid.ApplyToChart(true));
    CKontoHanterare& chart = GetKontoHanterare();
    EXPECT_EQ(host.rechecked, std::vector<int>({1510, 1930, 3000})) << "a new name is a change, kept or not";
    EXPECT_EQ(Text(chart.FindAccount(1510)->m_Name), "Kundfordringar");
    // Losing the credit half writes zeros to the account, so no old credit mapping stays behind.
    EXPECT_EQ(chart.FindAccount(1930)->m_BaseAccountCredit, 0);
    EXPECT_EQ(chart.FindAccount(1930)->m_FieldCode1Credit, 0);
    EXPECT_EQ(chart.FindAccount(3000)->m_BaseAccountCredit, 3010);
    EXPECT_EQ(chart.FindAccount(3000)->m_FieldCode1Credit, 7411);
    EXPECT_EQ(ChartNumbers(), std::vector<int>({1510, 1930, 3000}));
}

TEST_F(GridApply, AnAccountToBeCreatedThatExistsStopsWithFalse)
{
    // The chart is out of order, so the snapshot meets 3000 before the rows do: the rows' 1510
    // looks new, but the chart holds it.
    CKontoHanterare& chart = GetKontoHanterare();
    // The grid keeps the rows from SetUp, starting at 1510, while the chart below them is
    // replaced. No Initialize follows, as that would bring the two back in step.
    chart.Clear();
    AddAccount(3000, "Försäljning", 3000, 7410, 0);
    AddAccount(1510, "Kundfordringar", 1510, 7251, 0);
    GetBokfData().m_MappingDate = CPDate(2010, 1, 1);
    // The refusal comes before the closing steps: the mapping date stays, no recheck runs and the
    // chart keeps its order.
    EXPECT_FALSE(grid.ApplyToChart(false));
    EXPECT_EQ(GetBokfData().m_MappingDate.FormatDate(3, '-'), CString("2010-01-01"));
    EXPECT_EQ(host.rechecks, 0);
    EXPECT_EQ(ChartNumbers(), std::vector<int>({3000, 1510})) << "no sort after a failed apply";
}

// ---- the chart document and the shared copy ---------------------------------------------------

class GridDocument : public MappingModelTest
{
protected:
    // These four values go into the document and file name as long as m_OwnCompanyData is true,
    // which it is after construction.
    void SetUp() override
    {
        MappingModelTest::SetUp();
        grid.m_OrgNumber = "5560000001";
        grid.m_CompanyName = "Testbolaget AB";
        grid.m_YearStart = CPDate(2013, 1, 1);
        grid.m_YearEnd = CPDate(2013, 12, 31);
    }

    // Takes the rows from the chart at the moment of the call, so a test adds its accounts first.
    // The fixed saving date keeps the text equal to the stored fixture on any day.
    std::string Document()
    {
        grid.Initialize(nullptr, -1);
        CString text;
        grid.BuildMappingXml(text, CPDate(2013, 5, 6));
        return Text(text);
    }

    CKopplingsGridData grid;
};

TEST_F(GridDocument, AnEmptyChartGivesTheAccountsElementAlone)
{
    EXPECT_EQ(Document(), ReadFixture("grid-empty.xml"));
}

TEST_F(GridDocument, AnAccountWithBaseAccountZeroGivesOnlyIdAndName)
{
    AddAccount(1510, "Kundfordringar", 1510, 7251, 0);
    // The ampersand in the name cannot stand as it is in XML and has to be written as an entity.
    AddAccount(1599, "Övriga & diverse", 0);
    EXPECT_EQ(Document(), ReadFixture("grid-base0.xml"));
}

TEST_F(GridDocument, APairGivesOneElementWithBothBaseAccounts)
{
    AddAccount(1930, "Bank", 1930, 7281, 0, 2330, 7365, 0);
    // A pair whose debit half is unmapped still writes one element.
    AddAccount(1940, "Bank 2", 0, 0, 0, 2330, 7365, 0);
    EXPECT_EQ(Document(), ReadFixture("grid-pair.xml"));
}

TEST_F(GridDocument, TheOpenClosingsCompanyWithoutOwnData)
{
    // With the flag off, the number and name set in SetUp are passed over and the host's are used.
    grid.m_OwnCompanyData = false;
    host.orgNumber = "556677-8899";
    host.companyName = "Öppna AB";
    GetBokfData().m_ChartType = 1;
    const std::string text = Document();
    EXPECT_NE(text.find("chartOfAccountsType='BAS95'"), std::string::npos) << text;
    // The byte D6 is the letter Ö in ISO 8859-1, so the document holds one byte per letter. The
    // escape ends at the p, which is no hex digit; a letter from a to f there would be read into
    // it.
    EXPECT_NE(text.find("companyName='\xd6ppna AB' organizationalNumber='556677-8899'"), std::string::npos) << text;
}

TEST_F(GridDocument, AnInvalidSavingDateStandsForToday)
{
    CString text;
    // A default-constructed date is blank. No Initialize is needed to check the attribute, as it
    // does not depend on the rows.
    grid.BuildMappingXml(text, CPDate());
    EXPECT_GE(text.Find("savedOn='2014-03-14'"), 0) << text.GetString();
}

TEST_F(GridDocument, SharedCopyFileNames)
{
    struct Case
    {
        bool companyEdition;
        const char* orgNumber;
        bool ownData;
        const char* expected;
    };
    // The number is part of the name in the company edition alone. Ten digits get a hyphen before
    // the last four: 5560000001 becomes 556000-0001.
    const Case cases[] = {
        {false, "5560000001", true, "Kopplingstabell_20130101-20131231.IKT"},
        {true, "5560000001", true, "Kopplingstabell_556000-0001_20130101-20131231.IKT"},
        // A number that does not parse is used as it stands.
        {true, "12-34", true, "Kopplingstabell_12-34_20130101-20131231.IKT"},
        {true, "", true, "Kopplingstabell__20130101-20131231.IKT"},
        // The open closing's number and fiscal year.
        {true, "", false, "Kopplingstabell_556000-0001_20130101-20131231.IKT"},
    };
    // The same year as the grid's own dates, so the date part of the expected name is equal for
    // both sources.
    GetBokfData().m_FiscalYearStart = CPDate(2013, 1, 1);
    GetBokfData().m_FiscalYearEnd = CPDate(2013, 12, 31);
    for (const Case& c : cases) {
        host.companyEdition = c.companyEdition;
        grid.m_OrgNumber = c.orgNumber;
        grid.m_OwnCompanyData = c.ownData;
        EXPECT_EQ(Text(grid.GetSharedCopyFileName()), c.expected) << c.orgNumber;
    }
    // Invalid dates give empty parts.
    host.companyEdition = false;
    // The last case left the flag off, and the blank year end below counts only when the grid's
    // own dates are used.
    grid.m_OwnCompanyData = true;
    grid.m_YearEnd = CPDate();
    EXPECT_EQ(Text(grid.GetSharedCopyFileName()), "Kopplingstabell_20130101-.IKT");
}

TEST_F(GridDocument, TheSharedCopyIsStoredThroughTheServerInTheCommonDataFolder)
{
    // SaveSharedCopy reaches the server through its COM registration, so this has to come first.
    RegisterMappingServer();
    AddAccount(1510, "Kundfordringar", 1510, 7251, 0);
    grid.Initialize(nullptr, -1);
    ASSERT_FALSE(MappingLibrary().sharedCopySaved);
    EXPECT_TRUE(grid.SaveSharedCopy());
    EXPECT_TRUE(MappingLibrary().sharedCopySaved);
    const std::string path =
        std::string(std::getenv("XDG_DATA_HOME")) + "/QELM/QELMData/Ardeno/Kopplingstabell_20130101-20131231.IKT";
    // Opened as binary so that the bytes are compared just as they were stored.
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good()) << path;
    std::stringstream bytes;
    bytes << in.rdbuf();
    CString expected;
    // The saved copy is dated with the test's today, so the expected text has to be built with
    // that same date.
    grid.BuildMappingXml(expected, CPDate(2014, 3, 14));
    // The document travels inside the request's XML, whose reader ends lines with LF alone.
    expected.Remove('\r');
    EXPECT_EQ(bytes.str(), Text(expected));
    ResetMappingLibrary();
    EXPECT_FALSE(MappingLibrary().sharedCopySaved);
    // The registration and the saved flag outlive the grid, so the test takes both back before the
    // next one runs.
    ReplaceComRegistrationForTesting(CLSID_MappingServer, nullptr);
    ResetComRegistrationsForTesting();
}

} // namespace
