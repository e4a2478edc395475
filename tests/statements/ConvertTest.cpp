/*
 * Writes an old combined tree and two standard templates to a temporary home, converts the tree
 * and checks the result. The old tree is loaded into the balance sheet list, and
 * ConvertOldCombinedTemplate splits it, leaving the income statement rows in a list of their own
 * and the standard rows in a third. Accounts, the mapping table and a rounding row have to be in
 * place before the conversion, since the expected intervals, base accounts and messages depend on
 * them. The lists are compared as text in the form "kind level name".
 */
#include "LoadFixture.h"

#include "system/CacheFile.h"

#include <algorithm>

namespace {

// A row of the old combined tree as "TrBmall.bin" held it: the node record, the
// intervals-and-note text (here the asset-side code) and the 32-bit balance condition.
class COldRow : public CNodeInfo
{
public:
    COldRow(int level, const char* text, int kind, int id, const char* code, int condition)
        : CNodeInfo(level, text, kind, 1, id), m_code(code), m_condition(condition)
    {
    }
    // The order is the file layout: the base record, then the text, then the condition. The base
    // call's result is not looked at; the state of the file after the last write decides.
    bool Write(CPCacheFile& file) override
    {
        CNodeInfo::Write(file);
        file.WriteString(m_code);
        // The cast stores the condition as its 32-bit pattern, whatever its sign.
        file.WriteInt(static_cast<uint32_t>(m_condition));
        return file.IsOk();
    }
    CString m_code;
    int m_condition;
};

} // namespace

class ConvertTest : public LoadTest
{
protected:
    // Both statements stand in one list, each under its own row on level 0. In the balance sheet
    // part the conversion drops that row and moves the rest up one level: "Kassa" goes from level
    // 2 to 1 and "1910 Kassa" from 3 to 2.
    void WriteOldTree()
    {
        CTreeNodePtrList old;
        auto add = [&](int level, const char* text, int kind, int id, const char* code = "", int condition = 0) {
            old.Append(std::make_unique<COldRow>(level, text, kind, id, code, condition));
        };
        add(0, "Balansräkning", 0, 1);
        add(1, "TILLGÅNGAR", 1, 2, "A+");
        add(2, "Kassa", 1, 3, "A");
        add(3, "1910 Kassa", 2, 4);
        add(2, "Bank", 1, 5, "A");
        add(3, "1930 Bank", 2, 6);
        // The blank and the small letter are deliberate input: this code must count the same as
        // "A+", so "Fordringar" ends on the asset side.
        add(2, "Fordringar", 1, 7, " a+");
        add(3, "1510 Kunder", 2, 8);
        add(3, "1680 Övriga", 2, 9);
        add(2, "SUMMA TILLGÅNGAR", 3, 10);
        // A blank row of kind 4, which is absent from the converted balance sheet.
        add(1, "", 4, 11);
        add(1, "EGET KAPITAL OCH SKULDER", 1, 12, "C");
        add(2, "Skulder", 1, 13, "C");
        // Three accounts with a one-sided condition under the same heading: one that the mapping
        // table confirms and two that it does not.
        add(3, "1940 Checkräkning", 2, 14, "", BALANCE_CREDIT_ONLY);
        add(3, "2890 Okänd", 2, 15, "", BALANCE_DEBIT_ONLY);
        add(3, "2990 Borttaget", 2, 16, "", BALANCE_CREDIT_ONLY);
        add(0, "Resultaträkning", 0, 17);
        add(1, "Rörelsens intäkter", 1, 18);
        add(2, "3010 Försäljning", 2, 19);
        add(1, "Rörelseresultat", 3, 20);
        add(-1, "", 6, 0);
        ASSERT_TRUE(old.SaveToFile(Path("closing/bin/TrBmall.bin").c_str(), 1));
    }
    // The interval of a standard row decides which old heading it is matched with. 1910 and 1930
    // both fall in 1900..1999, while 1510 and 1680 fall in two different rows.
    void WriteStandardTemplates()
    {
        WriteTemplate("mall/Br.Mal", File(Block("RUBRIK", "TILLGÅNGAR", 100, 0, "", "#TILLGÅNGSIDA\n") +
                                          Block("RUBRIK", "Kassa och bank", 101, 1, "1900..1999") +
                                          Block("RUBRIK", "Kundfordringar", 102, 1, "1500..1599") +
                                          Block("RUBRIK", "Övriga fordringar", 103, 1, "1600..1699") +
                                          Block("SUMMA", "SUMMA TILLGÅNGAR", 104, 1) +
                                          Block("RUBRIK", "EGET KAPITAL OCH SKULDER", 105, 0) +
                                          Block("RUBRIK", "Skulder till kreditinstitut", 106, 1, "2300..2399") +
                                          Block("RUBRIK", "Övriga skulder", 107, 1, "2800..2899", "#AVRUNDNINGDIFF 0\n")));
        WriteTemplate("mall/Rr.Mal", File(Block("RUBRIK", "RESULTAT", 110, 0) +
                                          Block("RUBRIK", "Nettoomsättning", 111, 1, "3000..3799")));
    }
};

TEST_F(ConvertTest, AnOldCombinedTreeBecomesTheTwoTemplates)
{
    WriteOldTree();
    WriteStandardTemplates();
    AddAccount(1910, "Kassa", 1910);
    AddAccount(1930, "Bank", 1930);
    AddAccount(1510, "Kunder", 1510);
    AddAccount(1680, "Övriga", 1680);
    CKonto* checking = AddAccount(1940, "Checkräkning", 1940);
    // 2890 exists in the chart but gets no entry in the mapping table, and 2990 is not created at
    // all. Both account rows therefore end as messages.
    AddAccount(2890, "Okänd", 2890);
    AddAccount(3010, "Försäljning", 3010);
    auto mapping = std::make_unique<CLoadTestMapping>();
    // Debit base 1940 and credit base 2350. A value of -1 in either place would make the lookup
    // fail.
    mapping->mapped[1940] = {1940, 2350};
    mapping->chart[1940] = CBaseChartEntry{1940, "Checkräkning", 7281, 0};
    mapping->chart[2350] = CBaseChartEntry{2350, "Checkräkningskredit", 7365, 0};
    GetBokfData().SetMappingTable(std::move(mapping));
    // Set before the conversion, so that the reading of the standard templates, one of which
    // carries a rounding mark, has something it could overwrite.
    SetRoundingRowId(ROUNDROW_BR_CURRENT_ASSETS, 3);

    CBrRrTreeNodePtrList& balanceSheet = GetBalanceSheetTemplate();
    CBrRrTreeNodePtrList& incomeStatement = GetIncomeStatementTemplate();
    // The factory makes rows of the template class, so what COldRow wrote is read back by
    // CBrRrMallNodeInfo.
    ASSERT_TRUE(balanceSheet.LoadFromFile(Path("closing/bin/TrBmall.bin").c_str(),
                                          [] { return std::make_unique<CBrRrMallNodeInfo>(); }));
    CMallLista standard;
    ConvertOldCombinedTemplate(balanceSheet, incomeStatement, standard);

    EXPECT_EQ(Rows(balanceSheet), (std::vector<std::string>{
                                      "0 0 TILLGÅNGAR", "1 1 Kassa", "2 2 1910 Kassa /0", "1 1 Bank", "2 2 1930 Bank /0",
                                      "1 1 Fordringar", "2 2 1510 Kunder /0", "2 2 1680 Övriga /0",
                                      "3 1 SUMMA TILLGÅNGAR", "0 0 EGET KAPITAL OCH SKULDER", "1 1 Skulder",
                                      "2 2 1940 Checkräkning /2", "6 -1 "}));
    // Here the level 0 row stays as the top heading, now named "RESULTAT", so the rows below keep
    // their levels.
    EXPECT_EQ(Rows(incomeStatement), (std::vector<std::string>{"0 0 RESULTAT", "1 1 Rörelsens intäkter",
                                                                "2 2 3010 Försäljning /0", "3 1 Rörelseresultat",
                                                                "6 -1 "}));
    // Intervals: a heading alone on its standard rows takes theirs; headings sharing one take
    // their own accounts' base accounts.
    EXPECT_EQ(balanceSheet.RowAt(1)->m_Intervals, CString("1910"));
    EXPECT_EQ(balanceSheet.RowAt(3)->m_Intervals, CString("1930"));
    // 1510 lies in 1500..1599 and 1680 in 1600..1699. No other heading uses these rows, so both
    // intervals are taken and joined.
    EXPECT_EQ(balanceSheet.RowAt(5)->m_Intervals, CString("1500..1599,1600..1699"));
    // The heading's one remaining account, 1940, counts by its credit base account 2350, which
    // lies in 2300..2399.
    EXPECT_EQ(balanceSheet.RowAt(10)->m_Intervals, CString("2300..2399"));
    EXPECT_EQ(incomeStatement.RowAt(1)->m_Intervals, CString("3000..3799"));
    // Asset-side codes.
    EXPECT_TRUE(balanceSheet.RowAt(0)->m_AssetSide);
    // A plain "A" does not set the flag; only the headings whose code has the plus sign get it.
    EXPECT_FALSE(balanceSheet.RowAt(1)->m_AssetSide);
    EXPECT_TRUE(balanceSheet.RowAt(5)->m_AssetSide);
    EXPECT_FALSE(balanceSheet.RowAt(9)->m_AssetSide);
    // Sub-headings of the old layout.
    EXPECT_TRUE(incomeStatement.RowAt(1)->m_SubHeading);
    EXPECT_FALSE(balanceSheet.RowAt(1)->m_SubHeading);
    // The credit-balance row took its base accounts and field codes from the mapping table.
    EXPECT_EQ(checking->m_BaseAccount, 1940);
    EXPECT_EQ(checking->m_BaseAccountCredit, 2350);
    EXPECT_EQ(checking->m_FieldCode1, 7281);
    EXPECT_EQ(checking->m_FieldCode1Credit, 7365);
    // Rows the mapping does not give back are told, not placed.
    EXPECT_EQ(standard.m_Messages, (std::vector<CString>{"'2890 Okänd' var placerad under 'Skulder' vid debetsaldo.",
                                                         "'2990 Borttaget' var placerad under 'Skulder' vid kreditsaldo."}));
    // The standard templates were read one after the other; the closing's rounding rows stayed.
    const std::vector<std::string> standardRows = Rows(standard);
    // Each template leaves an end marker, so two markers show that both were read into the same
    // list.
    EXPECT_EQ(std::count(standardRows.begin(), standardRows.end(), "6 -1 "), 2);
    EXPECT_EQ(standardRows.back(), "6 -1 ");
    // The last row before the final marker comes from the income statement, so the balance sheet
    // was read first.
    EXPECT_EQ(standardRows[standardRows.size() - 2], "1 1 Nettoomsättning");
    EXPECT_EQ(GetRoundingRowId(ROUNDROW_BR_CURRENT_ASSETS), 3);
    EXPECT_EQ(GetRoundingRowId(ROUNDROW_BR_CURRENT_OTHER), -1);
}
