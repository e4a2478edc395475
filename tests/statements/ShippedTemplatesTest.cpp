// The statement templates the program ships, as the build installs them into its template
// folder: each reads without a message and writes back byte for byte; on a chart of one account
// per number every account lands exactly once on its own statement; the structure, names, ids,
// note references and rounding rows the rest of the program relies on; the combined files made
// from the single files; and the choice of files by report form and framework.

#include "LoadFixture.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "platform/os/FileSystem.h"
#include "report/ReportStyle.h"
#include "statements/BrRrMall.h"
#include "statements/StatementContext.h"
#include "statements/StatementGroups.h"
#include "statements/StatementLoad.h"
#include "system/SieFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// One balance sheet with the income statement that goes with it. The flags say how the pair is
// loaded and checked: k2 picks the framework, bookkeepingAct the report form and the rows
// expected. A pair added to kSets has to pass every test that walks the table.
struct ShippedSet
{
    const char* balanceSheet;
    const char* incomeStatement;
    bool k2;
    bool bookkeepingAct;
};

// Rrg.mal stands in two pairs, so its checks run twice, and whatever is counted per set has to
// start afresh for each pair. No pair sets both flags: under the bookkeeping act the framework
// does not change the choice of files, as the last test shows.
const ShippedSet kSets[] = {
    {"Br.Mal", "Rr.Mal", false, false},
    {"brk2.mal", "rrk2.mal", true, false},
    {"Brg.mal", "Rrg.mal", false, true},
    {"Brhb.mal", "Rrg.mal", false, true},
};

std::string MallPath(const char* name) { return std::string(ARDENO_MALL) + "/" + name; }

// Every field a template file carries, of one row.
std::string Describe(const CBrRrMallNodeInfo& row)
{
    // To these tests two rows are equal when their strings are. The two flags for a year's
    // rounding are folded into one digit, so which of them is set does not show. The five digits
    // are current rounding, previous rounding, asset side, subheading and bold sum: an asset row
    // that rounds the current year reads 10100.
    return std::to_string(row.m_kind) + "|" + std::to_string(row.m_level) + "|" + std::to_string(row.RowId()) + "|" +
           row.m_text.str() + "|" + row.m_EnglishName.str() + "|" + row.m_Intervals.str() + "|" +
           row.m_NoteRef.str() + "|" + std::to_string(row.m_RoundCurrent || row.m_RoundCurrentOther) +
           std::to_string(row.m_RoundPrevious || row.m_RoundPreviousOther) + std::to_string(row.m_AssetSide) +
           std::to_string(row.m_SubHeading) + std::to_string(row.m_BoldSum) + "|" + row.m_XbrlName.str() +
           std::to_string(row.m_XbrlInstant) + std::to_string(row.m_XbrlCredit);
}

// Keeps the list's order, so comparing two results also compares the number and sequence of rows.
std::vector<std::string> Describe(const CBrRrTreeNodePtrList& list)
{
    std::vector<std::string> rows;
    for (int i = 0; i < list.GetCount(); ++i)
        rows.push_back(Describe(*list.RowAt(i)));
    return rows;
}

// The level-0 headings of a template, in order.
std::vector<const CBrRrMallNodeInfo*> TopHeadings(const CBrRrTreeNodePtrList& list)
{
    // Any kind but the end row counts, so a stray sum or page break at level 0 would show in the
    // size the callers check. The pointers belong to the list and end with its next Read, which
    // deletes the rows.
    std::vector<const CBrRrMallNodeInfo*> tops;
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.RowAt(i)->m_level == 0 && list.RowAt(i)->m_kind != BRRR_END)
            tops.push_back(list.RowAt(i));
    return tops;
}

// Compares pointers, not contents, so a row of another list gives -1. The callers pass rows found
// in the same list and can therefore add 1 to the result without a check.
int IndexOf(const CBrRrTreeNodePtrList& list, const CNodeInfo* row)
{
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.GetAt(i) == row)
            return i;
    return -1;
}

// The row or its nearest ancestor named so (line breaks left out), null when none is.
const CBrRrMallNodeInfo* AncestorNamed(const CBrRrTreeNodePtrList& list, const CBrRrMallNodeInfo* row,
                                       const CString& name)
{
    // Takes its text by value, so the row itself keeps its breaks. A space before a break stays
    // and parts the words: "färdiga ", a line break and "varor" become "färdiga varor".
    auto plain = [](CString text) {
        text.Remove('\r');
        text.Remove('\n');
        return text;
    };
    // Starts with the row itself, so a heading that bears the name counts as lying under it. Upper
    // and lower case are taken as equal.
    for (; row; row = list.ParentRow(row))
        if (plain(row->m_text).CompareNoCase(plain(name)) == 0)
            return row;
    return nullptr;
}

class ShippedTemplates : public LoadTest
{
protected:
    void SetUp() override
    {
        LoadTest::SetUp();
        // The template folder is the build's: its parent is the common base folder.
        const std::string mall = ARDENO_MALL;
        // Cuts off the last part of the path: "/build/share/Mall" gives "/build/share". A slash at
        // the end of ARDENO_MALL would leave the template folder itself instead.
        app.base = mall.substr(0, mall.find_last_of('/')).c_str();
        GetBokfData().SetPeriodType(PERIODTYPE_ANNUAL);
        GetBokfData().SetReportForm(REPORTFORM_ARL);
        GetBokfData().m_Framework = FRAMEWORK_K3;
    }

    // A failed ASSERT leaves only this function, so the caller goes on with whatever rows the list
    // then has. Emptying the list first lets one list serve several reads. True for sections takes
    // one statement out of a combined file, and balanceSheet says which.
    static void Read(const char* name, bool balanceSheet, CBrRrTreeNodePtrList& list, bool sections = false)
    {
        list.DeleteAll();
        ASSERT_TRUE(list.ReadTemplateFile(MallPath(name).c_str(), balanceSheet, sections)) << name;
    }

    // The set read into the closing's two templates, the chart's accounts placed.
    void ReadSetIntoClosing(const ShippedSet& set)
    {
        // The chart has to be filled before this call, for linking places the accounts found
        // there. The reset comes first because reading registers the rounding rows, and ids from
        // the set before must not answer for this one. The report form stays ARL from SetUp, even
        // for the bookkeeping-act files, as the files are read by name.
        ResetStatementContext();
        GetBokfData().m_Framework = set.k2 ? FRAMEWORK_K2 : FRAMEWORK_K3;
        Read(set.balanceSheet, true, GetBalanceSheetTemplate());
        Read(set.incomeStatement, false, GetIncomeStatementTemplate());
        LinkAccountsToTemplateRows(GetBalanceSheetTemplate());
        LinkAccountsToTemplateRows(GetIncomeStatementTemplate());
    }

    // One account per number 1000-8999, each its own base account.
    static void FillFullChart()
    {
        // Makes 8000 accounts, from which the counts further down follow: 2000 on the balance
        // sheet and 6000 in the income statement. They are sorted once, after the last is added.
        GetKontoHanterare().Clear();
        for (int n = 1000; n <= 8999; ++n)
            AddAccount(n, "Konto", n);
        GetKontoHanterare().SortAccounts();
    }
};

TEST_F(ShippedTemplates, EveryFileReadsWithoutAMessageAndWritesBackByteForByte)
{
    app.ints["Ardeno/CheckDuplicateIDs"] = 1;
    for (const ShippedSet& set : kSets) {
        // The XBRL records are written in a K2 annual closing only: the K2 files are written there.
        GetBokfData().m_Framework = set.k2 ? FRAMEWORK_K2 : FRAMEWORK_K3;
        GetBokfData().SetReportForm(set.bookkeepingAct ? REPORTFORM_BFL : REPORTFORM_ARL);
        // Loads by report form and framework, as opposed to Read, to see that no message box comes
        // up. The byte comparison below then reads the named files into a list of its own.
        ASSERT_EQ(LoadBrRrTemplates(true, true, true), 1);
        EXPECT_TRUE(boxes.Shown().empty()) << set.balanceSheet << ": " << boxes.LastText().str();
        for (const bool balanceSheet : {true, false}) {
            const char* name = balanceSheet ? set.balanceSheet : set.incomeStatement;
            CBrRrTreeNodePtrList list;
            Read(name, balanceSheet, list);
            EXPECT_EQ(list.m_Version, 1) << name;
            // Fatal, since the next line follows the last node, which an empty list lacks.
            ASSERT_GT(list.GetCount(), 10) << name;
            EXPECT_EQ(list.GetLastNode()->m_kind, BRRR_END) << name;
            std::string installed;
            ASSERT_TRUE(ReadWholeFile(MallPath(name).c_str(), installed, 1 << 20));
            // A line that the reader drops, or that the writer puts in another place, shows here
            // as a difference.
            EXPECT_EQ(list.TemplateBytes(), installed) << name;
            // Looks at the first line end. With CR LF at position 4 the first LF is at 5, and 5
            // equals 4 + 1. A bare LF before that breaks the equality, and so does a file without
            // line ends, where npos is compared with npos + 1, which is 0.
            EXPECT_EQ(installed.find('\n'), installed.find("\r\n") + 1) << name << ": CR LF line ends";
        }
    }
}

TEST_F(ShippedTemplates, RowIdsAreStableUniqueOverASetAndNoneTheOldTemplatesUse)
{
    // The ids and names by which old closings' templates are recognised.
    const std::map<std::string, uint32_t> oldPairs = {
        {"Anläggningstillgångar", 3}, {"Balanserade utgifter", 5}, {"Finansiella anläggningstillgångar", 21},
        {"Kundfordringar", 41}, {"Övriga avsättningar", 92}};
    std::map<std::string, uint32_t> idOfItem; // the same item keeps its id in every set
    for (const ShippedSet& set : kSets) {
        // Filled over both files of a pair and started afresh for the next one: ids must differ
        // between balance sheet and income statement, while pairs may share them, as the two with
        // Rrg.mal do.
        std::set<uint32_t> ids;
        for (const bool balanceSheet : {true, false}) {
            const char* name = balanceSheet ? set.balanceSheet : set.incomeStatement;
            CBrRrTreeNodePtrList list;
            Read(name, balanceSheet, list);
            for (int i = 0; i < list.GetCount(); ++i) {
                const CBrRrMallNodeInfo* row = list.RowAt(i);
                // The end row closes the list and is no item, so the rules for ids and names do
                // not apply to it.
                if (row->m_kind == BRRR_END)
                    continue;
                const uint32_t id = row->RowId();
                EXPECT_NE(id, 0u) << name << " row " << i;
                EXPECT_NE(id, 150u) << name;
                EXPECT_NE(id, 315u) << name;
                EXPECT_TRUE(ids.insert(id).second) << name << ": id " << id << " twice in the set";
                // Name and id have to match together to count as an old row: "Kundfordringar" may
                // stand with another id, and 41 may belong to another name.
                for (const auto& [oldName, oldId] : oldPairs)
                    EXPECT_FALSE(row->m_text == CString(oldName.c_str()) && id == oldId) << name << ": " << oldName;
                EXPECT_LT(row->m_text.Find("xx aktier"), 0) << name << ": the share-count placeholder";
                if (row->m_kind == BRRR_SUM) {
                    EXPECT_TRUE(row->m_Intervals.IsEmpty()) << name << ": sum " << row->m_text.str();
                }
                if (row->IsHeading() || row->m_kind == BRRR_SUM) {
                    EXPECT_FALSE(row->m_EnglishName.IsEmpty()) << name << ": " << row->m_text.str();
                }
                // Items found in several sets under the same section keep one id.
                const CBrRrMallNodeInfo* parent = list.ParentRow(row);
                // The parent's text is part of the key because the same name can stand in several
                // sections. A level-0 row has no parent, which gives "BR||TILLGÅNGAR".
                const std::string key = std::string(balanceSheet ? "BR|" : "RR|") +
                                        (parent ? parent->m_text.str() : std::string()) + "|" + row->m_text.str();
                // emplace leaves an existing entry alone and returns it, so later sets are
                // compared with the first id seen. Two rows of one set with the same key fail as
                // well: their ids either differ here or clash in the uniqueness check above.
                const auto [it, added] = idOfItem.emplace(key, id);
                EXPECT_TRUE(added || it->second == id) << key << ": " << it->second << " and " << id;
            }
        }
    }
}

TEST_F(ShippedTemplates, BalanceSheetsHaveTwoSectionsWithTheirTotalsAndThePageBreak)
{
    for (const ShippedSet& set : kSets) {
        SCOPED_TRACE(set.balanceSheet);
        CBrRrTreeNodePtrList list;
        Read(set.balanceSheet, true, list);
        const std::vector<const CBrRrMallNodeInfo*> tops = TopHeadings(list);
        ASSERT_EQ(tops.size(), 2u);
        EXPECT_EQ(tops[0]->m_text, CString("TILLGÅNGAR"));
        EXPECT_TRUE(tops[0]->m_AssetSide);
        EXPECT_FALSE(tops[1]->m_AssetSide);
        EXPECT_EQ(list.FindAssetsHeading(), tops[0]);

        const CBrRrMallNodeInfo* assetsTotal = list.FindAssetsTotalRow();
        const CBrRrMallNodeInfo* liabilitiesTotal = list.FindLiabilitiesTotalRow();
        ASSERT_TRUE(assetsTotal && liabilitiesTotal);
        EXPECT_EQ(assetsTotal->m_text, CString("SUMMA TILLGÅNGAR"));
        EXPECT_EQ(liabilitiesTotal->m_text, CString("SUMMA EGET KAPITAL OCH SKULDER"));
        for (const CBrRrMallNodeInfo* total : {assetsTotal, liabilitiesTotal}) {
            EXPECT_EQ(total->m_kind, BRRR_SUM);
            EXPECT_EQ(total->m_level, 1);
        }
        // Each the last level-1 sum of its section; the page break right after the assets total.
        const int assetsAt = IndexOf(list, assetsTotal);
        const int secondAt = IndexOf(list, tops[1]);
        const int liabilitiesAt = IndexOf(list, liabilitiesTotal);
        for (int i = 0; i < list.GetCount(); ++i) {
            const CBrRrMallNodeInfo* row = list.RowAt(i);
            // No other sum may stand at level 1, so a sum added for a new section needs a deeper
            // level. Together with the positions checked below, this leaves each total as the only
            // such sum on its side.
            if (row->m_kind == BRRR_SUM && row->m_level == 1) {
                EXPECT_TRUE(i == assetsAt || i == liabilitiesAt) << row->m_text.str();
            }
        }
        EXPECT_LT(assetsAt, secondAt);
        EXPECT_GT(liabilitiesAt, secondAt);
        ASSERT_LT(assetsAt + 1, list.GetCount());
        EXPECT_EQ(list.RowAt(assetsAt + 1)->m_kind, BRRR_PAGEBREAK);
        EXPECT_EQ(list.RowAt(assetsAt + 1)->m_level, 1);
    }
}

TEST_F(ShippedTemplates, IncomeStatementsHaveOneTopHeadingTheResultSumsAndTheYearsResultLast)
{
    for (const ShippedSet& set : kSets) {
        SCOPED_TRACE(set.incomeStatement);
        CBrRrTreeNodePtrList list;
        Read(set.incomeStatement, false, list);
        const std::vector<const CBrRrMallNodeInfo*> tops = TopHeadings(list);
        ASSERT_EQ(tops.size(), 1u);
        EXPECT_EQ(tops[0], list.RowAt(0));
        EXPECT_EQ(tops[0]->m_kind, BRRR_TOP_HEADING);
        for (const char* sum : {"Rörelseresultat", "Resultat efter finansiella poster", "Resultat före skatt"}) {
            const CBrRrMallNodeInfo* row = list.FindRowByText(CString(sum));
            ASSERT_TRUE(row) << sum;
            EXPECT_EQ(row->m_kind, BRRR_SUM) << sum;
            EXPECT_EQ(row->m_level, 1) << sum;
        }
        // The year's result is a heading that holds accounts 8990 to 8999 itself, not a sum of
        // rows above it, so it is tested through its intervals.
        const CBrRrMallNodeInfo* result = list.FindRowByText(CString("Årets resultat"));
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->IsHeading());
        for (int account = 8990; account <= 8999; ++account)
            EXPECT_TRUE(IsAccountInIntervals(result->m_Intervals, account)) << account;
        for (int i = IndexOf(list, result) + 1; i < list.GetCount(); ++i)
            EXPECT_NE(list.RowAt(i)->m_kind, BRRR_SUM) << "a sum after the year's result";
    }
}

TEST_F(ShippedTemplates, TheNamesTheProgramLooksUpAreThere)
{
    // This list and the next run in the same order, 11 headings and their 11 sums, but the names
    // are not built alike: "Varulager m.m." is summed as "Summa varulager". A heading renamed here
    // does not carry its sum along.
    const char* const abridgedHeadings[] = {
        "Immateriella anläggningstillgångar", "Materiella anläggningstillgångar", "Finansiella anläggningstillgångar",
        "Varulager m.m.", "Kortfristiga fordringar", "Kortfristiga placeringar", "Kassa och bank",
        "Obeskattade reserver", "Avsättningar", "Långfristiga skulder", "Kortfristiga skulder"};
    const char* const abridgedSums[] = {
        "Summa immateriella anläggningstillgångar", "Summa materiella anläggningstillgångar",
        "Summa finansiella anläggningstillgångar", "Summa varulager", "Summa kortfristiga fordringar",
        "Summa kortfristiga placeringar", "Summa kassa och bank", "Summa obeskattade reserver", "Summa avsättningar",
        "Summa långfristiga skulder", "Summa kortfristiga skulder"};
    const char* const balanceSheetNames[] = {"Eget kapital", "Bundet eget kapital", "Fritt eget kapital",
                                             "Skulder till kreditinstitut", "Kundfordringar", "Leverantörsskulder"};
    const char* const incomeStatementNames[] = {
        "Nettoomsättning", "Resultat från andelar i koncernföretag", "Resultat från andelar i intresseföretag",
        "Resultat från övriga värdepapper och fordringar som är anläggningstillgångar",
        "Övriga ränteintäkter och liknande resultatposter", "Rörelseintäkter, lagerförändring m.m.",
        "Personalkostnader"};
    for (const ShippedSet& set : kSets) {
        CBrRrTreeNodePtrList br;
        CBrRrTreeNodePtrList rr;
        Read(set.balanceSheet, true, br);
        Read(set.incomeStatement, false, rr);
        // Tells sums from everything else and no more: BRRR_HEADING accepts any kind that is not a
        // sum. A missing row ends only this lambda, so the test goes on and reports the other
        // names too.
        auto expectRow = [](const CBrRrTreeNodePtrList& list, const char* name, int kind, const char* file) {
            const CBrRrMallNodeInfo* row = list.FindRowByText(CString(name));
            ASSERT_TRUE(row) << file << ": " << name;
            EXPECT_EQ(row->m_kind == BRRR_SUM, kind == BRRR_SUM) << file << ": " << name;
        };
        for (const char* name : abridgedHeadings)
            expectRow(br, name, BRRR_HEADING, set.balanceSheet);
        for (const char* name : abridgedSums)
            expectRow(br, name, BRRR_SUM, set.balanceSheet);
        for (const char* name : balanceSheetNames)
            expectRow(br, name, BRRR_HEADING, set.balanceSheet);
        for (const char* name : incomeStatementNames)
            expectRow(rr, name, BRRR_HEADING, set.incomeStatement);
        // The operating costs are named by the framework.
        expectRow(rr, set.k2 ? "Rörelsekostnader" : "Rörelsens kostnader", BRRR_HEADING, set.incomeStatement);
        // The other framework's wording must be absent, so that a lookup by name cannot hit in the
        // wrong files.
        EXPECT_FALSE(rr.FindRowByText(CString(set.k2 ? "Rörelsens kostnader" : "Rörelsekostnader")));
        if (set.k2) {
            expectRow(rr, "Summa rörelseintäkter, lagerförändring m.m.", BRRR_SUM, set.incomeStatement);
            expectRow(rr, "Summa rörelsekostnader", BRRR_SUM, set.incomeStatement);
        }
        // The current wordings of renamed rows, with their line breaks.
        const CBrRrMallNodeInfo* stock = rr.FindRowByText(
            CString("Förändring av lagervaror under tillverkning, färdiga varor och pågående arbete för annans räkning"));
        ASSERT_TRUE(stock) << set.incomeStatement;
        // The lookup above used the wording without a break, while the stored text must hold the
        // break and the space before it. FindRowByText has to see past the break, and the row has
        // to keep it.
        EXPECT_EQ(stock->m_text,
                  CString("Förändring av lagervaror under tillverkning, färdiga \r\nvaror och pågående arbete för annans räkning"));
        if (!set.bookkeepingAct) {
            const CBrRrMallNodeInfo* loans = br.FindRowByText(CString("Lån till delägare eller till delägare närstående"));
            ASSERT_TRUE(loans) << set.balanceSheet;
            EXPECT_EQ(loans->m_text, CString("Lån till delägare eller till delägare \r\nnärstående"));
        }
        // The note references the shipped report names.
        const CBrRrMallNodeInfo* cash = br.FindRowByName("@KassaBank");
        // Found by its note name and then checked by its text, so the reference cannot have moved
        // to another row.
        ASSERT_TRUE(cash) << set.balanceSheet;
        EXPECT_EQ(cash->m_text, CString("Kassa och bank"));
        const CBrRrMallNodeInfo* personnel = rr.FindRowByName("@Personalkostnader");
        ASSERT_TRUE(personnel) << set.incomeStatement;
        EXPECT_EQ(personnel->m_text, CString("Personalkostnader"));
    }
}

TEST_F(ShippedTemplates, OnlyTheK2FilesCarryXbrlNamesInstantOnTheBalanceSheet)
{
    for (const ShippedSet& set : kSets)
        for (const bool balanceSheet : {true, false}) {
            const char* name = balanceSheet ? set.balanceSheet : set.incomeStatement;
            CBrRrTreeNodePtrList list;
            Read(name, balanceSheet, list);
            int named = 0;
            // Empty again for each file, so an XBRL name may occur in both files of a pair but not
            // twice in one.
            std::set<std::string> names;
            for (int i = 0; i < list.GetCount(); ++i) {
                const CBrRrMallNodeInfo* row = list.RowAt(i);
                if (row->m_XbrlName.IsEmpty()) {
                    EXPECT_FALSE(row->m_XbrlInstant || row->m_XbrlCredit) << name << ": " << row->m_text.str();
                    continue;
                }
                ++named;
                EXPECT_TRUE(names.insert(row->m_XbrlName.str()).second) << name << ": " << row->m_XbrlName.str();
                // Tests both ways: named balance-sheet rows must have the flag and named
                // income-statement rows must not.
                EXPECT_EQ(row->m_XbrlInstant, balanceSheet) << name << ": " << row->m_text.str();
            }
            // The count keeps the loop above from passing a K2 file in which no row is named.
            if (set.k2) {
                EXPECT_GT(named, 10) << name;
            } else {
                EXPECT_EQ(named, 0) << name;
            }
        }
    // Credit balance types on the equity and liabilities side and the results, not on assets.
    CBrRrTreeNodePtrList br;
    Read("brk2.mal", true, br);
    EXPECT_FALSE(br.FindRowByXbrlName("Tillgangar")->m_XbrlCredit);
    EXPECT_TRUE(br.FindRowByXbrlName("EgetKapitalSkulder")->m_XbrlCredit);
    CBrRrTreeNodePtrList rr;
    Read("rrk2.mal", false, rr);
    EXPECT_TRUE(rr.FindRowByXbrlName("AretsResultat")->m_XbrlCredit);
    EXPECT_FALSE(rr.FindRowByXbrlName("Personalkostnader")->m_XbrlCredit);
}

// Rows of one kind share their level and print alike: the items that carry accounts (the
// numbered items of the act's layout) at level 3 of a balance sheet and level 2 of an income
// statement, on the assets and on the liability side alike, and the headings that group rows
// print by their level, "Eget kapital" as "Kortfristiga skulder".
TEST_F(ShippedTemplates, RowsOfOneKindShareALevelAndAPrintStyle)
{
    // The reference reaches the shared report style itself, hence the reset at the end. Two
    // different sizes let a row printed in the heading size be told from one printed in the table
    // size.
    CArStyleSettings& style = GetReportStyle();
    style.tableSize = 10;
    style.heading1Size = 14;
    for (const ShippedSet& set : kSets)
        for (const bool balanceSheet : {true, false}) {
            const char* name = balanceSheet ? set.balanceSheet : set.incomeStatement;
            SCOPED_TRACE(name);
            CBrRrTreeNodePtrList list;
            Read(name, balanceSheet, list);
            // Gives strings such as "14 bold" or "10 italic", used as map keys so that rows
            // printed alike fall together.
            auto formatOf = [&](const CBrRrMallNodeInfo* row) {
                const RowPrintFormat f = list.SetRowPrintFormat(row, balanceSheet, false);
                return std::to_string(f.size) + (f.bold ? " bold" : "") + (f.italic ? " italic" : "");
            };
            // kind -> print format -> the rows printed so
            std::map<std::string, std::map<std::string, std::vector<std::string>>> kinds;
            for (int i = 0; i < list.GetCount(); ++i) {
                const CBrRrMallNodeInfo* row = list.RowAt(i);
                if (!row->IsHeading() || row->m_level == 0)
                    continue;
                // Looks through the rows beneath this one, up to the first at its own level or
                // above it. One that is not an account row makes this a group: a level-2 heading
                // with a level-3 item below it is a group, while one with nothing but accounts is
                // not.
                bool groupsRows = false;
                for (int j = i + 1; j < list.GetCount(); ++j) {
                    const CBrRrMallNodeInfo* below = list.RowAt(j);
                    if (below->m_kind == BRRR_END || below->m_level <= row->m_level)
                        break;
                    groupsRows = groupsRows || !below->IsAccountRow();
                }
                // A group's kind includes its level, so groups at levels 1 and 2 may print
                // differently, but two groups at level 1 may not.
                std::string kind;
                if (groupsRows) {
                    kind = "group at level " + std::to_string(row->m_level);
                } else if (row->m_level == 1) {
                    kind = "line at level 1"; // a letter of the act's layout that carries accounts itself
                } else {
                    kind = "item";
                    EXPECT_FALSE(row->m_Intervals.IsEmpty()) << row->m_text.str();
                    EXPECT_EQ(row->m_level, balanceSheet ? 3 : 2) << row->m_text.str();
                }
                kinds[kind][formatOf(row)].push_back(row->m_text.str());
            }
            EXPECT_TRUE(kinds.count("item"));
            for (const auto& [kind, formats] : kinds) {
                // Collects the formats with the first row of each, so that a failure names what
                // differs. A kind passes when it has a single format.
                std::string seen;
                for (const auto& [format, rows] : formats)
                    seen += " [" + format + ": " + rows.front() + (rows.size() > 1 ? " ..." : "") + "]";
                EXPECT_EQ(formats.size(), 1u) << kind << " prints as" << seen;
            }
            // Checked by name as well, since the loop compares only rows of one kind and would let
            // these two differ if one of them stopped being a group.
            if (balanceSheet) {
                const CBrRrMallNodeInfo* equity = list.FindRowByText(CString("Eget kapital"));
                const CBrRrMallNodeInfo* current = list.FindRowByText(CString("Kortfristiga skulder"));
                ASSERT_TRUE(equity && current);
                EXPECT_EQ(equity->m_level, current->m_level);
                EXPECT_EQ(formatOf(equity), formatOf(current));
            }
        }
    // Puts the shared style back, so that the sizes 10 and 14 do not reach later tests.
    ResetReportStyleSets();
}

// ---- Checks on one set read into the closing with a full chart placed ----------------------------

// Every account exactly once on its own statement, below a heading whose intervals hold it.
void ExpectEveryAccountPlacedOnce()
{
    {
        for (const bool balanceSheet : {true, false}) {
            const CBrRrTreeNodePtrList& list = balanceSheet ? GetBalanceSheetTemplate() : GetIncomeStatementTemplate();
            // Counts the account rows by number. The checks on size, range and count together
            // leave no gap: 2999 - 1000 + 1 makes 2000 different accounts, all within a range that
            // has just 2000 numbers.
            std::map<int, int> placed;
            for (int i = 0; i < list.GetCount(); ++i) {
                const CBrRrMallNodeInfo* row = list.RowAt(i);
                if (!row->IsAccountRow())
                    continue;
                ++placed[row->AccountNumber()];
                const CBrRrMallNodeInfo* parent = list.ParentRow(row);
                ASSERT_TRUE(parent && parent->IsHeading());
                EXPECT_TRUE(IsAccountInIntervals(parent->m_Intervals, row->AccountNumber()));
            }
            const int low = balanceSheet ? 1000 : 3000;
            const int high = balanceSheet ? 2999 : 8999;
            EXPECT_EQ(placed.size(), static_cast<size_t>(high - low + 1));
            for (const auto& [account, count] : placed) {
                EXPECT_TRUE(account >= low && account <= high) << account;
                EXPECT_EQ(count, 1) << account;
            }
        }
    }
}

// One rounding row of each year on each balance-sheet side and in the income statement, each a
// heading with accounts directly below it.
void ExpectRoundingRows()
{
    {
        // The readers registered one row for each of the six.
        for (const RoundingRowSlot slot :
             {ROUNDROW_BR_CURRENT_ASSETS, ROUNDROW_BR_CURRENT_OTHER, ROUNDROW_RR_CURRENT, ROUNDROW_BR_PREVIOUS_ASSETS,
              ROUNDROW_BR_PREVIOUS_OTHER, ROUNDROW_RR_PREVIOUS}) {
            // The two income-statement slots are named here and the rest are taken as the balance
            // sheet's, so a new income-statement slot has to be added to this line as well as to
            // the loop.
            const bool balanceSheet = slot != ROUNDROW_RR_CURRENT && slot != ROUNDROW_RR_PREVIOUS;
            const CBrRrTreeNodePtrList& list = balanceSheet ? GetBalanceSheetTemplate() : GetIncomeStatementTemplate();
            const int id = GetRoundingRowId(slot);
            ASSERT_GT(id, 0) << slot;
            const CBrRrMallNodeInfo* row = list.FindRow(static_cast<uint32_t>(id));
            ASSERT_TRUE(row) << slot;
            EXPECT_TRUE(row->IsHeading()) << slot;
            const bool assetsSide = slot == ROUNDROW_BR_CURRENT_ASSETS || slot == ROUNDROW_BR_PREVIOUS_ASSETS;
            if (balanceSheet) {
                EXPECT_EQ(list.IsUnderAssetsHeading(row), assetsSide) << slot;
            }
            // Holds only with accounts linked into the template: the row right after the heading
            // must then be an account, not a subheading or the next heading.
            const int at = IndexOf(list, row);
            ASSERT_LT(at + 1, list.GetCount());
            EXPECT_TRUE(list.RowAt(at + 1)->IsAccountRow()) << slot << ": " << row->m_text.str();
        }
        // A slot gives one id, so a second marked row would not show above but does in these
        // counts. The balance sheet has 2 for each year, one on either side. The second call has
        // to set the numbers and not add to them, as 2 + 1 would give 3.
        int current = 0;
        int previous = 0;
        GetBalanceSheetTemplate().CountRoundingRows(current, previous);
        EXPECT_EQ(current, 2);
        EXPECT_EQ(previous, 2);
        GetIncomeStatementTemplate().CountRoundingRows(current, previous);
        EXPECT_EQ(current, 1);
        EXPECT_EQ(previous, 1);
    }
}

// The twelve groups of the abridged balance sheet: non-empty, disjoint lists of headings, every
// account of a group's ranges under a heading of its section; the gross row's accounts in the
// income statement.
void ExpectGroupsInTheirSections()
{
    // The section each group's accounts belong to; the pension provisions are a heading of their own.
    const char* const sections[13] = {nullptr,
                                      "Immateriella anläggningstillgångar",
                                      "Materiella anläggningstillgångar",
                                      "Finansiella anläggningstillgångar",
                                      "Varulager m.m.",
                                      "Kortfristiga fordringar",
                                      "Kortfristiga placeringar",
                                      "Kassa och bank",
                                      "Obeskattade reserver",
                                      "Avsättningar",
                                      nullptr,
                                      "Långfristiga skulder",
                                      "Kortfristiga skulder"};
    {
        // Done before the group rows and the gross row are fetched, so that they go with the set
        // just read.
        RebuildStandardRows();
        const CBrRrTreeNodePtrList& br = GetBalanceSheetTemplate();
        std::map<const CBrRrMallNodeInfo*, int> groupOf;
        for (int group = 1; group <= 12; ++group) {
            const CBrRrMallNodeInfo* groupRow = GetGroupRow(group);
            ASSERT_TRUE(groupRow);
            std::vector<CBrRrMallNodeInfo*> rows;
            FindReplacedRows(groupRow->m_Intervals, rows, false, true);
            EXPECT_FALSE(rows.empty()) << group;
            for (const CBrRrMallNodeInfo* row : rows) {
                // A heading may come up twice within one group, but a second group finds the entry
                // of the first and fails, which keeps the groups disjoint.
                const auto [it, added] = groupOf.emplace(row, group);
                EXPECT_TRUE(added || it->second == group)
                    << row->m_text.str() << " in groups " << it->second << " and " << group;
            }
            // Group 10 has no entry in sections and is looked for under its own text.
            const CString section = sections[group] ? CString(sections[group]) : groupRow->m_text;
            std::vector<int> accounts;
            // Works on a copy, so the group row keeps its own notation. The parser is given
            // hyphens: "1900..1999" becomes "1900-1999".
            CString ranges = groupRow->m_Intervals;
            ranges.Replace("..", "-");
            CKontoHanterare::ParseAccountRangeList(ranges, accounts);
            ASSERT_FALSE(accounts.empty()) << group;
            for (int account : accounts) {
                // The heading found may lie deeper than the section, so its ancestors are searched
                // for the section's name.
                const CBrRrMallNodeInfo* heading = FindRowByAccount(br, account);
                ASSERT_TRUE(heading) << account;
                EXPECT_TRUE(AncestorNamed(br, heading, section)) << "group " << group << ": " << account << " under "
                                                                 << heading->m_text.str();
            }
        }
        // The gross row's accounts are income-statement accounts.
        std::vector<int> gross;
        CString ranges = GetGrossRow().m_Intervals;
        ranges.Replace("..", "-");
        CKontoHanterare::ParseAccountRangeList(ranges, gross);
        ASSERT_FALSE(gross.empty());
        for (int account : gross)
            EXPECT_TRUE(FindRowByAccount(GetIncomeStatementTemplate(), account)) << account;
        std::vector<CBrRrMallNodeInfo*> replaced;
        EXPECT_GE(BuildReplacedRows(replaced), 0);
    }
}

TEST_F(ShippedTemplates, OnAFullChartAccountsRoundingRowsAndGroupsLieWhereTheStatementsNeedThem)
{
    // The chart is filled once and serves every pair, while reading a pair links the accounts
    // anew. A fatal failure in one of the helpers ends only that helper, so the others still
    // report.
    FillFullChart();
    for (const ShippedSet& set : kSets) {
        SCOPED_TRACE(set.balanceSheet);
        ReadSetIntoClosing(set);
        ExpectEveryAccountPlacedOnce();
        ExpectRoundingRows();
        ExpectGroupsInTheirSections();
    }
}

// The accounts of the shipped base chart by their corporation tax-form code ("SRU"), read from
// the installed chart file.
std::map<int, std::vector<int>> ChartAccountsByTaxCode()
{
    // ASSERT works only in functions that return nothing, so the read is tested with EXPECT. A
    // file that cannot be read then gives an empty map, which the test refuses.
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(MallPath("baskontoplan.xml").c_str(), bytes, 1 << 22));
    std::map<int, std::vector<int>> byCode;
    // Captures the account number and its code. The code has to follow directly after the name, so
    // an account without one, or with something in between, is passed over. An account 4010 with
    // code 7512 would add 4010 to byCode[7512].
    const std::regex account("<Id>([0-9]+)</Id><Name>[^<]*</Name><SRU corporation=\"([0-9]+)\"");
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), account); it != std::sregex_iterator(); ++it)
        byCode[std::stoi((*it)[2].str())].push_back(std::stoi((*it)[1].str()));
    return byCode;
}

// The purchases, the stock changes and the short-term payables lie on the rows that the chart's
// tax-form fields name (the tax return's income statement and balance sheet are laid out as the
// act's), and the accounts the public chart gives a row of their own lie there.
TEST_F(ShippedTemplates, PurchasesStockChangesAndPayablesLieOnTheRowsTheChartNames)
{
    // A named string, because the table below keeps pointers into it and it must live as long as
    // the table. It has no line break, and AncestorNamed leaves the row's break out too.
    const std::string stockChange =
        "Förändring av lagervaror under tillverkning, färdiga varor och pågående arbete för annans räkning";
    struct ByCode
    {
        int code;
        std::string row;
    };
    const std::vector<ByCode> incomeRows = {{7411, stockChange},
                                            {7511, "Råvaror och förnödenheter"},
                                            {7512, "Handelsvaror"},
                                            {7513, "Övriga externa kostnader"}};
    struct Named
    {
        int account;
        const char* row;               // under the annual accounts act
        // under the bookkeeping act (Brg.mal, Rrg.mal)
        const char* bookkeepingActRow;
    };
    // Neighbouring accounts part here: 4910 goes with raw materials, 4950 with the stock changes
    // and 4990 with the goods. Under the bookkeeping act 2460, 2470 and 2492 join "Övriga
    // skulder", where the other files have a row for each.
    const Named named[] = {
        {4010, "Handelsvaror", "Handelsvaror"},          // Inköp material och varor
        {4200, "Handelsvaror", "Handelsvaror"},          // Sålda handelsvaror VMB
        {4990, "Handelsvaror", "Handelsvaror"},          // Förändring av lager, the whole group
        {4950, stockChange.c_str(), stockChange.c_str()}, // Förändring av lager av färdiga varor
        {4910, "Råvaror och förnödenheter", "Råvaror och förnödenheter"},
        {2440, "Leverantörsskulder", "Leverantörsskulder"},
        {2460, "Skulder till koncernföretag", "Övriga skulder"},  // Leverantörsskulder till koncernföretag
        {2470, "Skulder till intresseföretag", "Övriga skulder"}, // Leverantörsskulder till intresseföretag
        {2492, "Växelskulder", "Övriga skulder"},
        {2490, "Övriga skulder", "Övriga skulder"},
        {2499, "Övriga skulder", "Övriga skulder"},
    };
    const std::map<int, std::vector<int>> byCode = ChartAccountsByTaxCode();
    ASSERT_FALSE(byCode.empty());
    FillFullChart();
    for (const ShippedSet& set : kSets) {
        SCOPED_TRACE(set.incomeStatement);
        ReadSetIntoClosing(set);
        auto expectUnder = [](const CBrRrTreeNodePtrList& list, int account, const std::string& row) {
            const CBrRrMallNodeInfo* heading = FindRowByAccount(list, account);
            ASSERT_TRUE(heading) << account;
            EXPECT_TRUE(AncestorNamed(list, heading, CString(row.c_str())))
                << account << " under " << heading->m_text.str() << ", not " << row;
        };
        for (const ByCode& c : incomeRows) {
            // Checked first, since at throws for a code that the chart lacks.
            ASSERT_TRUE(byCode.count(c.code)) << c.code;
            for (int account : byCode.at(c.code))
                expectUnder(GetIncomeStatementTemplate(), account, c.row);
        }
        // The chart's accounts payable to suppliers and its bills payable.
        for (int account : byCode.at(7365))
            expectUnder(GetBalanceSheetTemplate(), account, "Leverantörsskulder");
        for (int account : byCode.at(7366))
            expectUnder(GetBalanceSheetTemplate(), account, set.bookkeepingAct ? "Övriga skulder" : "Växelskulder");
        for (const Named& n : named) {
            // The account number picks the statement: 2499 is looked up in the balance sheet, 4010
            // in the income statement.
            const bool balanceSheet = n.account < 3000;
            expectUnder(balanceSheet ? GetBalanceSheetTemplate() : GetIncomeStatementTemplate(), n.account,
                        set.bookkeepingAct ? n.bookkeepingActRow : n.row);
        }
    }
}

// The heading of each account placed in the template, by the account rows below the headings.
std::map<int, const CBrRrMallNodeInfo*> HeadingsByAccount(const CBrRrTreeNodePtrList& list)
{
    // One pass over the list answers for every account, instead of a search for each of up to
    // 6000. An account placed twice would keep the later heading.
    std::map<int, const CBrRrMallNodeInfo*> headings;
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.RowAt(i)->IsAccountRow())
            headings[list.RowAt(i)->AccountNumber()] = list.ParentRow(list.RowAt(i));
    return headings;
}

// The annual report's own figures name account ranges: the multi-year overview's net sales
// 3000-3799 and result after financial items 3000-8699, the changes in equity's share capital
// 2080-2084, restricted reserves 2085-2089, free equity 2000-2079 and 2090-2099 with the year's
// result 2099. Those are the accounts of the statement rows they restate, in every set.
TEST_F(ShippedTemplates, TheRangesTheAnnualReportNamesAreThoseOfTheStatementRows)
{
    FillFullChart();
    for (const ShippedSet& set : kSets) {
        SCOPED_TRACE(set.incomeStatement);
        ReadSetIntoClosing(set);
        const CBrRrTreeNodePtrList& rr = GetIncomeStatementTemplate();
        const CBrRrMallNodeInfo* afterFinancial = rr.FindRowByText(CString("Resultat efter finansiella poster"));
        ASSERT_TRUE(afterFinancial);
        const int sumAt = IndexOf(rr, afterFinancial);
        const std::map<int, const CBrRrMallNodeInfo*> income = HeadingsByAccount(rr);
        ASSERT_EQ(income.size(), 6000u);
        // Per heading: above the sum row, and under the net sales.
        std::map<const CBrRrMallNodeInfo*, std::pair<bool, bool>> place;
        for (const auto& [account, heading] : income) {
            ASSERT_TRUE(heading) << account;
            // Accounts share headings, and both answers need a walk through the list, so they are
            // worked out once for each heading and kept.
            auto known = place.find(heading);
            if (known == place.end())
                known = place.emplace(heading, std::make_pair(IndexOf(rr, heading) < sumAt,
                                                              AncestorNamed(rr, heading, CString("Nettoomsättning")) !=
                                                                  nullptr))
                            .first;
            // Tests both ways: 8699 must lie above the sum and 8700 must not. In the same manner
            // 3799 lies under the net sales on the next line and 3800 does not.
            EXPECT_EQ(known->second.first, account <= 8699) << account << " " << heading->m_text.str();
            EXPECT_EQ(known->second.second, account <= 3799) << account;
        }
        const CBrRrTreeNodePtrList& br = GetBalanceSheetTemplate();
        const std::map<int, const CBrRrMallNodeInfo*> balance = HeadingsByAccount(br);
        // The equity by company form: an aktiebolag's or economic association's restricted and
        // free equity, a non-profit association's own block 2060-2079 with its result on 2069,
        // and, under the bookkeeping act, the owners' blocks of a sole trader or partnership with
        // each owner's result on x9. Under the annual accounts act an owner's block counts with
        // the retained earnings.
        for (int account = 2000; account <= 2099; ++account) {
            ASSERT_TRUE(balance.count(account)) << account;
            const CBrRrMallNodeInfo* heading = balance.at(account);
            // Sorts the number into a block first, so that each check below can demand absence as
            // well as presence. The blocks do not overlap: 2000-2059 is owners, 2060-2079
            // non-profit, 2080-2089 restricted, and 2090-2099 free.
            const bool restricted = account >= 2080 && account <= 2089;
            const bool nonProfit = account >= 2060 && account <= 2079;
            const bool owners = account < 2060;
            const bool free = account >= 2090 || (owners && !set.bookkeepingAct);
            // The remainder picks 2019, 2029, 2039 and 2049; 2009 and 2059 end in 9 too but lie
            // outside the range.
            const bool ownersResult = owners && account >= 2010 && account <= 2049 && account % 10 == 9;
            EXPECT_EQ(AncestorNamed(br, heading, CString("Bundet eget kapital")) != nullptr, restricted) << account;
            EXPECT_EQ(AncestorNamed(br, heading, CString("Fritt eget kapital")) != nullptr, free) << account;
            // What is expected turns with the set: under the bookkeeping act 2019 has to lie under
            // the year's result and 2099 must not, and under the annual accounts act it is the
            // other way round. 2069 lies there in both.
            EXPECT_EQ(AncestorNamed(br, heading, CString("Årets resultat")) != nullptr,
                      account == 2069 || (set.bookkeepingAct ? ownersResult : account == 2099))
                << account;
            if (set.bookkeepingAct && owners && account >= 2010 && account <= 2049) {
                // Tested from the top down, so 9 is taken before "7 or more": 2019 is the year's
                // result, 2013 a withdrawal, 2018 a contribution, and 2010 and 2014 to 2016 plain
                // equity.
                const char* row = account % 10 == 9                        ? "Årets resultat"
                                  : account % 10 >= 1 && account % 10 <= 3 ? "Egna uttag"
                                  : account % 10 >= 7                      ? "Egna insättningar"
                                                                           : "Eget kapital";
                EXPECT_EQ(heading->m_text, CString(row)) << set.balanceSheet << " " << account;
            }
            if (!set.bookkeepingAct) {
                // The restricted flag gives the lower bound, so this means 2080 to 2082.
                EXPECT_EQ(AncestorNamed(br, heading, CString("Aktiekapital")) != nullptr, account <= 2082 && restricted)
                    << account;
                EXPECT_EQ(AncestorNamed(br, heading, CString("Medlemsinsatser")) != nullptr, account == 2083) << account;
                // Compares the heading itself, not its ancestors: 2060 to 2068, and no other
                // number of the hundred, may lie directly under it.
                EXPECT_EQ(heading->m_text == CString("Balanserat kapital"), nonProfit && account <= 2068) << account;
            }
        }
    }
}

TEST_F(ShippedTemplates, TheCombinedFilesHoldTheSingleFilesRowForRow)
{
    struct Combined
    {
        const char* name;
        const char* header;
        const char* balanceSheet;
        const char* incomeStatement;
    };
    for (const Combined& c : {Combined{"br_rr_ori.mal", "#ARL\r\n#K3\r\n#BR\r\n", "Br.Mal", "Rr.Mal"},
                              Combined{"k2br_rr_ori.mal", "#ARL\r\n#K2\r\n#BR\r\n", "brk2.mal", "rrk2.mal"}}) {
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(MallPath(c.name).c_str(), bytes, 1 << 20)) << c.name;
        // rfind with start 0 can match only at the very beginning, so this tests for a prefix;
        // otherwise it gives npos.
        EXPECT_EQ(bytes.rfind(c.header, 0), 0u) << c.name;
        EXPECT_TRUE(CSieFile::FileHasKeyword("BR", MallPath(c.name).c_str()));
        EXPECT_TRUE(CSieFile::FileHasKeyword("RR", MallPath(c.name).c_str()));
        for (const bool balanceSheet : {true, false}) {
            CBrRrTreeNodePtrList single;
            CBrRrTreeNodePtrList section;
            Read(balanceSheet ? c.balanceSheet : c.incomeStatement, balanceSheet, single);
            // The combined file is read once for each statement. The last argument has the reader
            // take only the section that balanceSheet asks for.
            Read(c.name, balanceSheet, section, true);
            EXPECT_EQ(Describe(section), Describe(single)) << c.name;
            EXPECT_EQ(section.m_Version, single.m_Version);
        }
    }
}

TEST_F(ShippedTemplates, TheStandardLoadChoosesTheFilesOfTheReportFormAndFramework)
{
    struct Case
    {
        int reportForm;
        int framework;
        const char* balanceSheet;
        const char* incomeStatement;
    };
    // Under ARL just K2 has files of its own, and under BFL the framework makes no difference.
    // Brhb.mal is not chosen in any of these cases.
    const Case cases[] = {
        {REPORTFORM_ARL, FRAMEWORK_K3, "Br.Mal", "Rr.Mal"},      {REPORTFORM_ARL, 1, "Br.Mal", "Rr.Mal"},
        {REPORTFORM_ARL, FRAMEWORK_NONE, "Br.Mal", "Rr.Mal"},    {REPORTFORM_ARL, FRAMEWORK_K2, "brk2.mal", "rrk2.mal"},
        {REPORTFORM_BFL, FRAMEWORK_K2, "Brg.mal", "Rrg.mal"},    {REPORTFORM_BFL, FRAMEWORK_K3, "Brg.mal", "Rrg.mal"},
    };
    for (const Case& c : cases) {
        GetBokfData().SetReportForm(c.reportForm);
        GetBokfData().m_Framework = c.framework;
        // Nothing is reset between the cases, so each load has to replace the rows of the one
        // before; leftovers would make the descriptions differ.
        ASSERT_EQ(LoadBrRrTemplates(true, true, true), 1);
        CBrRrTreeNodePtrList br;
        CBrRrTreeNodePtrList rr;
        Read(c.balanceSheet, true, br);
        Read(c.incomeStatement, false, rr);
        EXPECT_EQ(Describe(GetBalanceSheetTemplate()), Describe(br)) << c.reportForm << "/" << c.framework;
        EXPECT_EQ(Describe(GetIncomeStatementTemplate()), Describe(rr)) << c.reportForm << "/" << c.framework;
    }
}

} // namespace
