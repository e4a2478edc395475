// The template rows and the look-ups other parts of the program make on them: ids, copies,
// note references, texts, the assets and liabilities totals, accounts, the share-count
// placeholder and the year's-result accounts.

#include "RowsFixture.h"

#include "data/DataHost.h"

#include <functional>
#include <memory>
#include <vector>

using namespace rows_test;

namespace {

// Each test fills the program's own balance sheet and income statement templates, or lists local
// to the test, and checks the look-ups by row id, since every builder row has a fixed number. The
// two builders append to shared templates and return references to them, so a second call without
// ResetStatementContext in between would add the same ids again.
class TemplateRows : public RowsTest
{
protected:
    // A small balance sheet: assets with cash and a total, equity and liabilities with a total.
    static CBrRrTreeNodePtrList& BalanceSheet()
    {
        // This is the shared template and not a copy, so functions that take no template argument,
        // such as FindAccountRow, see these rows too.
        CBrRrTreeNodePtrList& br = GetBalanceSheetTemplate();
        AddRow(br, BRRR_TOP_HEADING, 0, "TILLGÅNGAR", 10)->m_AssetSide = true;
        // The line break within the name is deliberate: look-ups by text have to ignore it, while
        // look-ups by account hand it back unchanged.
        CBrRrMallNodeInfo* cash = AddRow(br, BRRR_HEADING, 1, "Kassa\r\noch bank", 11, "1910..1979");
        cash->m_NoteRef = "@KassaBank";
        cash->m_XbrlName = "se-gen-base:KassaBank";
        // Level 2 puts the account row under heading 11, which in turn lies under top heading 10.
        // Several tests rely on that chain of parents.
        AddRow(br, BRRR_ACCOUNT, 2, "1910 Kassa", 12);
        AddRow(br, BRRR_SUM, 1, "SUMMA TILLGÅNGAR", 13);
        AddRow(br, BRRR_PAGEBREAK, 1, "", 14);
        AddRow(br, BRRR_TOP_HEADING, 0, "EGET KAPITAL OCH SKULDER", 20);
        AddRow(br, BRRR_HEADING, 1, "Eget kapital", 21, "2080..2099");
        AddRow(br, BRRR_SUM, 1, "Summa eget kapital", 22);
        AddRow(br, BRRR_HEADING, 1, "Skulder", 23, "2400..2999");
        // Rows 22 and 24 are both sums on level 1 under the same top heading, so a search for the
        // liabilities total has to pass the first of them.
        AddRow(br, BRRR_SUM, 1, "SUMMA EGET KAPITAL OCH SKULDER", 24);
        // The end marker is a row of its own with id 0, and it is included in GetCount.
        AddEnd(br);
        return br;
    }
    // The ids go on from 30, clear of the balance sheet's 10 to 24, because new ids are counted
    // over both templates.
    static CBrRrTreeNodePtrList& IncomeStatement()
    {
        CBrRrTreeNodePtrList& rr = GetIncomeStatementTemplate();
        AddRow(rr, BRRR_TOP_HEADING, 0, "RESULTAT", 30);
        AddRow(rr, BRRR_HEADING, 1, "Nettoomsättning", 31, "3000..3799");
        AddRow(rr, BRRR_HEADING, 1, "Årets resultat", 32, "8990..8999");
        AddEnd(rr);
        return rr;
    }
};

TEST_F(TemplateRows, NextRowIdSpansBothTemplates)
{
    // With both templates empty the first id given out is 3.
    EXPECT_EQ(GetBalanceSheetTemplate().NextRowId(), 3u);
    BalanceSheet();
    // The income statement is still empty here, so 25 can only come from the balance sheet, whose
    // highest id is 24. Asking the balance sheet after row 32 is added gives 33 in the same way.
    EXPECT_EQ(GetIncomeStatementTemplate().NextRowId(), 25u);
    IncomeStatement();
    EXPECT_EQ(GetBalanceSheetTemplate().NextRowId(), 33u);
    // If this value were taken as the highest id, adding one to it would wrap round to 0, which is
    // the end marker's id.
    AddRow(GetIncomeStatementTemplate(), BRRR_LINE, 1, "", 0xFFFFFFFFu); // -1 is no id
    EXPECT_EQ(GetBalanceSheetTemplate().NextRowId(), 33u);
    // A template of its own counts its rows too.
    CBrRrTreeNodePtrList own;
    AddRow(own, BRRR_HEADING, 1, "X", 500);
    EXPECT_EQ(own.NextRowId(), 501u);
    EXPECT_EQ(own.GetNextId(), 501);
}

TEST_F(TemplateRows, LookUpsByNoteTextXbrlAndId)
{
    CBrRrTreeNodePtrList& br = BalanceSheet();
    EXPECT_EQ(br.FindRowByName("@kassabank"), br.FindRow(11));
    // An empty name finds nothing, although most rows have an empty note reference and would
    // otherwise match it.
    EXPECT_EQ(br.FindRowByName(""), nullptr);
    EXPECT_EQ(br.FindRowByName("@Saknas"), nullptr);
    EXPECT_EQ(br.GetNoteRefOfRow(11), "@KassaBank");
    EXPECT_EQ(br.GetNoteRefOfRow(99), "");
    // Line breaks are dropped and not turned into spaces, so the stored name compares as "Kassaoch
    // bank", without a space between the first two words.
    EXPECT_EQ(br.FindRowByText("kassaoch bank"), br.FindRow(11));
    EXPECT_EQ(br.FindRowByText("Eget Kapital"), br.FindRow(21));
    EXPECT_EQ(br.FindRowByXbrlName("SE-GEN-BASE:KASSABANK"), br.FindRow(11));
    EXPECT_EQ(br.FindRowByXbrlName(""), nullptr);
    EXPECT_TRUE(br.ContainsRowId(24));
    EXPECT_FALSE(br.ContainsRowId(0)); // the end marker's
    EXPECT_EQ(br.FindRow(0), nullptr);
}

// A name is found whatever its case and line breaks, on either side, and only whole: neither
// a name that begins the row's nor one the row's begins is it.
TEST_F(TemplateRows, ARowIsFoundByItsWholeNameWithoutCaseOrLineBreaks)
{
    CBrRrTreeNodePtrList br;
    AddRow(br, BRRR_HEADING, 1, "Kassa\r\noch bank", 11);
    AddRow(br, BRRR_HEADING, 1, "Kassa", 12);
    AddRow(br, BRRR_HEADING, 1, "\xC5rets resultat", 13); // Å in the program's character set
    AddRow(br, BRRR_PAGEBREAK, 1, "", 14);
    AddRow(br, BRRR_HEADING, 1, "Kassa och bank och mer", 15);
    AddEnd(br);
    // This row stands after the end marker, and the look-up by text must stop before it.
    AddRow(br, BRRR_HEADING, 1, "Efter slutet", 16);
    const struct
    {
        const char* name;
        uint32_t found; // 0: none
    } cases[] = {
        {"kassa\noch bank", 11}, {"KASSAOCH BANK", 11},     {"Kassa\r\n", 12},
        {"\xE5RETS RESULTAT", 13}, {"\r\n", 14},            {"", 14},
        {"Kass", 0},               {"Kassa och bank och", 0}, {"kassa och bank och mer", 15},
        {"Kassa och bank och mera", 0}, {"Efter slutet", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(br.FindRowByText(c.name), c.found ? br.FindRow(c.found) : nullptr);
    }
    // A null name is treated as an empty one and so finds the page break too.
    EXPECT_EQ(br.FindRowByText(nullptr), br.FindRow(14));
}

// A row looked up by its id is found at its place, with its parents, also when rows before it
// came or went between the look-up and the walk.
TEST_F(TemplateRows, ARowsPlaceAndParentsFollowTheRowsBeforeIt)
{
    // Row 12 starts at index 2, after rows 10 and 11. Putting row 15 after row 10 gives 10, 15,
    // 11, 12, so the index becomes 3, while the parents stay the same because row 15 is on the
    // same level as row 11.
    const struct
    {
        const char* change;
        std::function<void(CBrRrTreeNodePtrList&)> make;
        int index;                      // of row 12 after the change
        std::vector<uint32_t> parents;  // of row 12, upwards
    } cases[] = {
        {"none", [](CBrRrTreeNodePtrList&) {}, 2, {11, 10}},
        {"a row put before it",
         [](CBrRrTreeNodePtrList& br) {
             br.InsertAfter(std::make_unique<CBrRrMallNodeInfo>(1, "Ny", BRRR_HEADING, 15u), br.FindRow(10));
         },
         3, {11, 10}},
        {"its parent taken away", [](CBrRrTreeNodePtrList& br) { br.RemoveNode(br.FindRow(11)); }, 1, {10}},
        {"the first row taken away", [](CBrRrTreeNodePtrList& br) { br.RemoveNode(br.FindRow(10)); }, 1, {11}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // The template is shared, so rows from the case before must go, or the ids would occur
        // twice and the indexes would be wrong.
        ResetStatementContext();
        CBrRrTreeNodePtrList& br = BalanceSheet();
        // The look-up comes before the change on purpose: a position remembered here would be out
        // of date once rows are put in or taken away, whereas the pointer must stay valid.
        const CBrRrMallNodeInfo* row = br.FindRow(12);
        ASSERT_NE(row, nullptr);
        c.make(br);
        EXPECT_EQ(br.FindRow(12), row);
        EXPECT_EQ(br.IndexOf(row), c.index);
        std::vector<uint32_t> parents;
        // The walk goes from the nearest parent upwards and ends when ParentRow gives null for a
        // row on the top.
        for (const CBrRrMallNodeInfo* parent = br.ParentRow(row); parent; parent = br.ParentRow(parent))
            parents.push_back(parent->RowId());
        EXPECT_EQ(parents, c.parents);
    }
    ResetStatementContext();
}

TEST_F(TemplateRows, AssetsAndLiabilitiesTotals)
{
    CBrRrTreeNodePtrList& br = BalanceSheet();
    EXPECT_EQ(br.FindAssetsHeading(), br.FindRow(10));
    EXPECT_EQ(br.FindAssetsTotalRow(), br.FindRow(13));
    // The total is row 24 and not the earlier sum, row 22, on the same level.
    EXPECT_EQ(br.FindLiabilitiesTotalRow(), br.FindRow(24));
    EXPECT_TRUE(br.IsUnderAssetsHeading(br.FindRow(12)));
    // The assets heading counts as being under itself.
    EXPECT_TRUE(br.IsUnderAssetsHeading(br.FindRow(10)));
    EXPECT_FALSE(br.IsUnderAssetsHeading(br.FindRow(23)));

    // A first title row of id 315 is stepped past; without an assets mark the first row counts.
    CBrRrTreeNodePtrList other;
    AddRow(other, BRRR_TOP_HEADING, 0, "BALANSRÄKNING", 315);
    AddRow(other, BRRR_TOP_HEADING, 0, "TILLGÅNGAR", 1)->m_AssetSide = true;
    AddRow(other, BRRR_SUM, 1, "SUMMA TILLGÅNGAR", 2);
    AddRow(other, BRRR_TOP_HEADING, 0, "SKULDER", 3);
    AddRow(other, BRRR_SUM, 2, "Delsumma", 4);
    AddRow(other, BRRR_SUM, 1, "SUMMA SKULDER", 5);
    AddEnd(other);
    // Row 4 is a sum on level 2 and is passed over for row 5 on level 1.
    EXPECT_EQ(other.FindLiabilitiesTotalRow(), other.FindRow(5));
    CBrRrTreeNodePtrList plain;
    AddRow(plain, BRRR_TOP_HEADING, 0, "A", 1);
    AddEnd(plain);
    EXPECT_EQ(plain.FindAssetsHeading(), plain.FindRow(1));
    EXPECT_EQ(plain.FindAssetsTotalRow(), nullptr);
    EXPECT_EQ(plain.FindLiabilitiesTotalRow(), nullptr);
}

TEST_F(TemplateRows, CopyIsDeepAndAccountRowsGo)
{
    CBrRrTreeNodePtrList& br = BalanceSheet();
    br.m_Title = "Balansräkning";
    br.m_Version = 1;
    // A row owns its sublist through a unique_ptr, so a copy needs a list of its own with rows of
    // its own.
    br.FindRow(11)->m_SubList = std::make_unique<CBrRrTreeNodePtrList>();
    AddRow(*br.FindRow(11)->m_SubList, BRRR_HEADING, 1, "Under", 77);
    // The anchor is a plain pointer to a row in this list. CopyFrom has to point the copy's anchor
    // at the matching row in the copy, or it would still refer to the source's row.
    br.m_AnchorAssetsHeading = br.FindRow(10);
    br.m_RoundingFigures[4] = CNum2(1.0);

    CBrRrTreeNodePtrList copy;
    copy.CopyFrom(br);
    EXPECT_EQ(copy.TemplateBytes(), br.TemplateBytes());
    EXPECT_EQ(copy.m_Title, "Balansräkning");
    EXPECT_EQ(copy.m_Version, 1);
    ASSERT_NE(copy.FindRow(11)->m_SubList, nullptr);
    EXPECT_NE(copy.FindRow(11)->m_SubList.get(), br.FindRow(11)->m_SubList.get());
    EXPECT_EQ(copy.FindRow(11)->m_SubList->RowAt(0)->m_text, "Under");
    ASSERT_NE(copy.m_AnchorAssetsHeading, nullptr);
    EXPECT_NE(copy.m_AnchorAssetsHeading, br.m_AnchorAssetsHeading);
    EXPECT_EQ(copy.m_AnchorAssetsHeading->m_text, "TILLGÅNGAR");
    EXPECT_EQ(copy.m_RoundingFigures[4], CNum2(1.0));

    copy.DeleteAccountRows();
    // Row 12 is the only account row, so exactly one row goes from the copy and the source keeps
    // all of its rows.
    EXPECT_EQ(copy.GetCount(), br.GetCount() - 1);
    EXPECT_EQ(copy.FindRow(12), nullptr);
}

TEST_F(TemplateRows, RoundingFlagsAreClearedBySide)
{
    CBrRrTreeNodePtrList& br = BalanceSheet();
    CBrRrMallNodeInfo* cash = br.FindRow(11);
    CBrRrMallNodeInfo* equity = br.FindRow(21);
    cash->m_RoundCurrent = cash->m_RoundPrevious = true;
    equity->m_RoundCurrentOther = equity->m_RoundPreviousOther = true;
    // The first argument chooses the current or the previous year. With false as the second, the
    // equity row loses its current-year Other flag, while the cash row's flag stays.
    br.ClearRoundFlagOfSide(true, false);
    EXPECT_FALSE(equity->m_RoundCurrentOther);
    EXPECT_TRUE(equity->m_RoundPreviousOther);
    EXPECT_TRUE(cash->m_RoundCurrent);
    // ClearRoundFlag works on the flags without Other in their names: false clears the previous
    // year's and leaves the current year's, and the equity row's Other flag is untouched.
    br.ClearRoundFlag(false);
    EXPECT_FALSE(cash->m_RoundPrevious);
    EXPECT_TRUE(cash->m_RoundCurrent);
    EXPECT_TRUE(equity->m_RoundPreviousOther);
}

TEST_F(TemplateRows, AccountsAndTheirRows)
{
    CBrRrTreeNodePtrList& br = BalanceSheet();
    IncomeStatement();
    CString name;
    CString intervals;
    struct Case
    {
        const char* account;
        bool found;
        const char* name;
    } cases[] = {
        {"1930", true, "Kassa\r\noch bank"},
        {"3010", true, "Nettoomsättning"},
        {"8999", true, "Årets resultat"},
        {"1500", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.account);
        // Both outputs start with junk, so the cases without a match also prove that the name is
        // emptied on failure and not left as it was.
        name = "x";
        intervals = "y";
        EXPECT_EQ(FindRowForAccountText(c.account, name, intervals), c.found);
        EXPECT_EQ(name, c.name);
    }
    // Account 3010 lies in the income statement's interval 3000..3799, so it is not found when the
    // search is limited to the balance sheet.
    EXPECT_FALSE(FindRowForAccount(3010, name, intervals, &br)); // only the given template
    EXPECT_EQ(FindRowByAccount(br, 2090), br.FindRow(21));

    // Account rows by condition group: 2 alone, or the others.
    CBrRrMallNodeInfo* debit = AddRow(br, BRRR_ACCOUNT, 2, "19101 Kassa", 40);
    CBrRrMallNodeInfo* credit = AddRow(br, BRRR_ACCOUNT, 2, "19101 Kassa", 41);
    credit->m_BalanceCondition = BALANCE_CREDIT_ONLY;
    // The two rows have the same text and differ only in balance condition: group 0 gives the
    // credit-only row, group 1 the row whose condition was left alone.
    EXPECT_EQ(FindAccountRow(19101, 1), debit);
    EXPECT_EQ(FindAccountRow(19101, 0), credit);
    EXPECT_EQ(FindAccountRow(1910, 1), br.FindRow(12));
    EXPECT_EQ(FindAccountRow(191, 1), nullptr); // a prefix is no match
}

TEST_F(TemplateRows, AChangedAccountRenewsItsRowText)
{
    CBrRrTreeNodePtrList& br = BalanceSheet();
    struct Host : CStatementHost
    {
        void UpdateScheduleLinksOfRow(uint32_t rowId) override { updated.push_back(rowId); }
        std::vector<uint32_t> updated;
    } host;
    // The host is a local object, so the previous one is put back before the test ends. Otherwise
    // the program would keep a pointer to a host that no longer exists.
    CStatementHost* previous = SetStatementHost(&host);
    AddAccount(1910, "Kassa och växelkassa");
    OnAccountChanged("1910");
    SetStatementHost(previous);
    EXPECT_EQ(br.FindRow(12)->m_text, "1910 Kassa och växelkassa");
    // The host is told of heading row 11, the account row's parent, and not of row 12 itself. The
    // braces make a vector with the single element 11; parentheses would make eleven zeros.
    EXPECT_EQ(host.updated, std::vector<uint32_t>{11});
    EXPECT_TRUE(GetKontoHanterare().FindAccount(1910)->m_InStatement);
}

TEST_F(TemplateRows, ShareCountText)
{
    struct Host : CStatementHost
    {
        CShareCounts GetShareCounts() override { return counts; }
        CShareCounts counts;
    } host;
    CStatementHost* previous = SetStatementHost(&host);
    struct Case
    {
        const char* a;
        const char* b;
        const char* text;
    } cases[] = {
        {"1000", "", "1000 aktier"},
        {"1", "", "1 aktie"},
        {"", "", "0 aktier"},
        {"1", "500", "1 A-aktier, 500 B-aktier"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        host.counts = {c.a, c.b};
        EXPECT_EQ(BuildShareCountText(), c.text);
    }
    // The stored text is emptied first, so that the first insertion has only the "xx aktier"
    // placeholder to go by.
    GetBokfData().m_SharesText.Empty();
    host.counts = {"1000", ""};
    EXPECT_EQ(InsertShareCount("Aktiekapital, xx aktier"), "Aktiekapital, 1000 aktier");
    EXPECT_EQ(GetBokfData().m_SharesText, "1000 aktier");
    host.counts = {"2000", ""};
    // The order of the calls matters: the row now holds the text stored by the first insertion,
    // with no placeholder left, and that text gives way to the new count.
    EXPECT_EQ(InsertShareCount("Aktiekapital, 1000 aktier"), "Aktiekapital, 2000 aktier");
    EXPECT_EQ(InsertShareCount("Inga aktier här"), "Inga aktier här");
    SetStatementHost(previous);
}

TEST_F(TemplateRows, YearResultAccounts)
{
    // The last argument ties the account to another account number. 4000 counts as a year's-result
    // account through 8999, while 5000, tied to 5010, does not.
    AddAccount(4000, "Årets resultat, eget nummer", 0.0, 8999);
    AddAccount(89991, "Underkonto");
    AddAccount(5000, "Annat", 0.0, 5010);
    struct Case
    {
        const char* text;
        bool result;
    } cases[] = {
        {"8999 Årets resultat", true}, {"8990", true},  {"89991 Underkonto", true}, {"4000 Eget", true},
        {"5000 Annat", false},          {"8989", false}, {"Ingen siffra", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsYearResultAccountText(c.text), c.result);
    }
}

TEST_F(TemplateRows, TheIncomeStatementSectionOfAnOldCombinedTemplateMoves)
{
    CBrRrTreeNodePtrList& br = GetBalanceSheetTemplate();
    AddRow(br, BRRR_TOP_HEADING, 0, "TILLGÅNGAR", 1);
    AddRow(br, BRRR_TOP_HEADING, 0, "RESULTATRÄKNING", 2);
    AddRow(br, BRRR_HEADING, 1, "Intäkter", 3);
    AddRow(br, BRRR_TOP_HEADING, 0, "SKULDER", 4);
    AddEnd(br);
    CBrRrTreeNodePtrList& rr = GetIncomeStatementTemplate();
    AddEnd(rr);
    // The section runs from its top heading up to the next top heading, here rows 2 and 3. Row 4
    // closes the gap in the balance sheet, and the moved rows go in before the end marker already
    // in the income statement.
    SplitIncomeStatementSection(br, rr);
    ASSERT_EQ(br.GetCount(), 3);
    EXPECT_EQ(br.RowAt(1)->RowId(), 4u);
    ASSERT_EQ(rr.GetCount(), 3);
    // The heading does not keep its old text "RESULTATRÄKNING" after the move.
    EXPECT_EQ(rr.RowAt(0)->m_text, "RESULTAT");
    EXPECT_EQ(rr.RowAt(1)->RowId(), 3u);
    EXPECT_EQ(rr.RowAt(2)->m_kind, BRRR_END);
}

TEST_F(TemplateRows, WhichRowsAreShown)
{
    CBrRrTreeNodePtrList& br = BalanceSheet();
    AddAccount(1910, "Kassa");
    // No balance: the account row, and the heading holding only it, are hidden.
    EXPECT_FALSE(br.FindRow(12)->IsShown(br));
    EXPECT_FALSE(br.FindRow(11)->IsShown(br));
    EXPECT_TRUE(br.FindRow(13)->IsShown(br));
    EXPECT_TRUE(br.FindRow(10)->IsShown(br));
    // A balance in the previous year alone is enough to show the account row, and with it the
    // heading above. Nothing is refreshed in between, so IsShown reads the account's balance at
    // each call.
    GetKontoHanterare().FindAccount(1910)->m_PrevYearBalance = CNum2(5.0);
    EXPECT_TRUE(br.FindRow(12)->IsShown(br));
    EXPECT_TRUE(br.FindRow(11)->IsShown(br));
    GetKontoHanterare().FindAccount(1910)->m_PrevYearBalance = CNum2();
    // The balance is zero again, so the heading is now shown because of this mark alone.
    br.FindRow(11)->m_SubHeading = true;
    EXPECT_TRUE(br.FindRow(11)->IsShown(br));
    GetStatementContext().m_ShowAllRows = true;
    EXPECT_TRUE(br.FindRow(12)->IsShown(br));
    EXPECT_EQ(br.FindRow(12)->GetIcon(false), nullptr);
}

TEST_F(TemplateRows, TranslationSlotsAndTheResetContext)
{
    CBrRrTreeNodePtrList& br = BalanceSheet();
    CBrRrMallNodeInfo* row = br.FindRow(21);
    // The row is used through its translation interface, where the Swedish text is the row's own
    // and the English one is set separately.
    CTranslateInterface& translate = *row;
    CString sv, en;
    int kind = 0;
    EXPECT_TRUE(translate.SetEnglishText("Equity"));
    translate.GetTexts(sv, en, kind);
    EXPECT_EQ(sv, "Eget kapital");
    EXPECT_EQ(en, "Equity");
    EXPECT_EQ(kind, TRANSLATE_PLAIN);
    EXPECT_FALSE(translate.IsAnnualReportText());

    GetStatementContext().m_ShowAllRows = true;
    // The reset empties the templates as well as the settings, so row pointers taken earlier, such
    // as row and translate here, must not be used after it.
    ResetStatementContext();
    EXPECT_FALSE(GetStatementContext().m_ShowAllRows);
    EXPECT_FALSE(GetBalanceSheetTemplate().HasRows());
    // The addresses are compared, since the look-up by statement kind must give the shared
    // template itself and not an equal copy.
    EXPECT_EQ(&GetStatementTemplate(STATEMENT_INCOME_STATEMENT), &GetIncomeStatementTemplate());
}

} // namespace
