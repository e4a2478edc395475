/*
 * Runs the generic schedule types 001, 002, 002B, 013 and 019 the way a user would: create one in
 * the tree, type into fields by id, then read the pages, the ledger comparison and the calls
 * recorded by the host. A field id holds both page and cell, so the same helper reaches any page.
 * Later tests save and reload whole schedules and tree nodes, and compare the fields of each type
 * with the cells of its layout. The block types must be registered before a schedule is created,
 * which the fixture does after the base setup.
 */
#include "../BaseTestSupport.h"
#include "../LayoutPicture.h"
#include "../ScheduleTestSupport.h"

#include "../../../app/WxEnvironment.h"
#include "data/ClosingFileValues.h"
#include "schedules/framework/LedgerChecks.h"
#include "schedules/framework/MemoryFile.h"
#include "schedules/framework/generic/GenericSchedules.h"
#include "schedules/framework/layout/BlkDescr.h"
#include "system/CacheFile.h"

#include <set>

namespace {

class GenericScheduleTest : public BaseScheduleTest
{
protected:
    void SetUp() override
    {
        BaseScheduleTest::SetUp();
        RegisterGenericScheduleTypes();
    }

    // A user's change: the text stored, the change hook, then the calculation.
    static void Type(CBlkData& s, int id, const char* text)
    {
        // The order matters: the hook and the calculation both work on the text already stored. An
        // ASSERT in a helper leaves only the helper, so the test itself goes on after a refused
        // text.
        ASSERT_TRUE(s.SetFieldText(id, text, 1)) << id << " " << text;
        s.OnFieldChanged(id);
        const CIDOTabEntry* entry = s.FindFieldEntry(id);
        // The calculation gets the option of the field's own entry, or 0 when the id has no entry.
        s.Calculate(entry ? entry->option : 0, id);
    }
    static std::string Field(CBlkData& s, int id)
    {
        int kind = 0, width = 0;
        char buffer[100] = {};
        EXPECT_TRUE(s.GetFieldValue(id, kind, width, buffer, sizeof buffer)) << id;
        return buffer;
    }
};

// ---- 001 ------------------------------------------------------------------------------------------

TEST_F(GenericScheduleTest, AmountListCarriesPageTotals)
{
    auto* s = CreateInTree<CBlk001>(2, "Spec 001");
    Type(*s, 1000, "Hyra");
    Type(*s, 1100, "100");
    Type(*s, 1101, "-40");
    ASSERT_TRUE(s->AddPage(false));
    // Page 2 ids are the page 1 ids plus 100000: 101101 is the amount in the second row of page 2.
    // The first row there is taken by the carried sum.
    Type(*s, 101101, "10");
    // 100 - 40 gives 60 on page 1; page 2 starts from that 60 and adds 10, giving 70.
    EXPECT_EQ(Text(s->Page(0)->total), "60.00");
    EXPECT_EQ(Text(s->Page(1)->total), "70.00");
    EXPECT_EQ(std::string(s->Page(1)->description[0]), "TRANSPORTSUMMA");
    EXPECT_EQ(Text(s->Page(1)->amount[0]), "60.00");
    // The carried row is derived from the page before, so the user may not type in it.
    EXPECT_EQ(s->FindFieldEntry(101100)->flags, FIELD_READONLY);
    EXPECT_EQ(std::string(s->Page(0)->caption), "TRANSPORTSUMMA");
    EXPECT_EQ(std::string(s->Page(1)->caption), "SUMMA");
    // The last page's total already holds the carried sums; adding the pages together would give
    // 130.
    EXPECT_EQ(Text(s->GetTotal(0)), "70.00");

    // A change on page 1 reaches page 2 in the same calculation.
    Type(*s, 1100, "200");
    EXPECT_EQ(Text(s->Page(1)->amount[0]), "160.00");
    EXPECT_EQ(Text(s->GetTotal(0)), "170.00");

    // Clearing keeps the descriptions and empties the typed amounts. Totals and the carried amount
    // are calculated again, so they read 0.00 and are not empty.
    s->ClearAll();
    EXPECT_EQ(std::string(s->Page(0)->description[0]), "Hyra");
    EXPECT_TRUE(s->Page(0)->amount[0].IsEmpty());
    EXPECT_EQ(Text(s->Page(0)->total), "0.00");
    EXPECT_EQ(Text(s->Page(1)->amount[0]), "0.00");
    EXPECT_EQ(Text(s->Page(1)->total), "0.00");
}

TEST_F(GenericScheduleTest, AmountListsOnOneAccountAreCheckedTogether)
{
    SetBalance(1510, 300);
    auto* a = CreateInTree<CBlk001>(2, "A");
    auto* b = CreateInTree<CBlk001>(2, "B");
    for (CBlk001* s : {a, b}) {
        Type(*s, HDR_ACCOUNT, "1510");
        Type(*s, 1100, "100");
    }
    LedgerDifferences out;
    // The return value is the number of differences. Both schedules count against the account: 100
    // + 100 - 300 = -100, and one record is made for the pair. With another 100 in b the sum is
    // 300 and nothing is left to report, whichever of the two is asked.
    EXPECT_EQ(a->CompareWithLedger(out), 1);
    EXPECT_EQ(Records(out), (std::vector<std::string>{"1510 -100.00 2"}));
    Type(*b, 1101, "100");
    out.clear();
    EXPECT_EQ(b->CompareWithLedger(out), 0);

    a->AddPage(false);
    // The log is emptied so that only the calls from AddClosingChecks are compared. The schedule
    // has two pages by now, and the pair of calls comes twice.
    host.calls.clear();
    a->AddClosingChecks(nullptr);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"missing 1510 60", "balance", "missing 1510 60", "balance"}));
}

// ---- 002 and 002B ------------------------------------------------------------------------------------

TEST_F(GenericScheduleTest, BalanceChangesShowTheNetChange)
{
    auto* s = CreateInTree<CBlk002>(3, "Spec 002");
    Type(*s, 1100, "1000");
    Type(*s, 1200, "250");
    // Closing is opening plus increase less decrease: 1000 + 250 = 1250, then 1250 - 400 = 850.
    EXPECT_EQ(Text(s->Page(0)->closing[0]), "1250.00");
    Type(*s, 1300, "400");
    EXPECT_EQ(Text(s->Page(0)->closing[0]), "850.00");
    // The typed 250 and 400 are replaced by the net change from 1000 to 850. It stands in one
    // column only, here 150 as a decrease, and the increase becomes empty.
    EXPECT_TRUE(s->Page(0)->increase[0].IsEmpty());
    EXPECT_EQ(Text(s->Page(0)->decrease[0]), "150.00");

    Type(*s, 1101, "1000");
    // A closing amount can be typed as well, and the change is then derived from it. With 1000 on
    // both sides there is no change, and both columns stay empty instead of showing zero.
    Type(*s, 1401, "1000");
    EXPECT_TRUE(s->Page(0)->increase[1].IsEmpty());
    EXPECT_TRUE(s->Page(0)->decrease[1].IsEmpty());
    // Row 3 shows that the edited column matters: an emptied closing amount stays empty, while an
    // emptied opening amount makes the closing be calculated, to 0.00.
    Type(*s, 1402, "");
    EXPECT_EQ(Text(s->Page(0)->closing[2]), "");
    Type(*s, 1102, "");
    EXPECT_EQ(Text(s->Page(0)->closing[2]), "0.00");
    EXPECT_TRUE(s->Page(0)->decrease[2].IsEmpty());

    // The carried row is re-derived like a changed row.
    Type(*s, 1103, "0");
    // An increase of 500 and a decrease of 200 leave a closing of 300 in this row, so the totals
    // of the page differ and the carried row has a net change to show.
    Type(*s, 1203, "500");
    Type(*s, 1303, "200");
    ASSERT_TRUE(s->AddPage(false));
    s->Calculate(0, 0);
    CBlk002Variabler& p2 = *s->Page(1);
    EXPECT_EQ(std::string(p2.text[0]), "TRANSPORTSUMMA");
    // The carried row takes both totals of page 1, opening and closing, not just one sum as in
    // 001.
    EXPECT_EQ(Text(p2.opening[0]), Text(s->Page(0)->openingTotal));
    EXPECT_EQ(Text(p2.closing[0]), Text(s->Page(0)->closingTotal));
    EXPECT_EQ(s->FindFieldEntry(101400)->flags, FIELD_READONLY);
}

TEST_F(GenericScheduleTest, BalanceChangeChecksThePreviousYear)
{
    CKonto* account = GetKontoHanterare().FindAccount(1930);
    // The opening side is set to disagree, 900 in the ledger against 1000 in the schedule, while
    // the closing side agrees: 1000 + 250 = 1250. The ledger comparison looks at the closing total
    // and finds nothing; the previous-year difference comes out only through the closing checks.
    account->m_PrevYearBalance = Amount(900);
    SetBalance(1930, 1250);
    auto* s = CreateInTree<CBlk002>(3);
    Type(*s, HDR_ACCOUNT, "1930");
    Type(*s, 1100, "1000");
    Type(*s, 1200, "250");
    LedgerDifferences out;
    EXPECT_EQ(s->CompareWithLedger(out), 0) << "the closing total agrees";
    host.calls.clear();
    s->AddClosingChecks(nullptr);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"missing 1930 60", "balance", "prevyear 60 1000.00 900.00"}));
}

TEST_F(GenericScheduleTest, ShortBalanceChangeSumsWhatWasTyped)
{
    auto* s = CreateInTree<CBlk002B>(63);
    Type(*s, 1100, "10");
    // Opening and closing are typed independently here; neither is calculated from the other, and
    // the change columns have no fields, as the null entry for 1200 shows.
    Type(*s, 1400, "30");
    EXPECT_EQ(Text(s->Page(0)->openingTotal), "10.00");
    EXPECT_EQ(Text(s->Page(0)->closingTotal), "30.00");
    EXPECT_EQ(s->FindFieldEntry(1200), nullptr);
    // Clearing moves the closing amount to the opening side: 30 replaces the old 10. The closing
    // total still reads 30 afterwards, so it is not zeroed as in 001.
    s->ClearAll();
    EXPECT_EQ(Text(s->Page(0)->opening[0]), "30.00");
    EXPECT_EQ(Text(s->Page(0)->openingTotal), "30.00");
    EXPECT_EQ(Text(s->Page(0)->closingTotal), "30.00");
}

// ---- 013 and 019 ---------------------------------------------------------------------------------------

TEST_F(GenericScheduleTest, AccrualsByTypeAndVariant)
{
    // Each row holds a period and the part of 6000 expected for 013 and for the variants of 019.
    // The first period has 182 days, 92 up to 2013-12-31 and 90 after it: 6000 * 92 / 182 = 3033
    // and 6000 * 90 / 182 = 2967, in whole kronor. The other two periods lie wholly after or
    // wholly before that date, where the result is the full amount or zero.
    struct Period
    {
        const char* from;
        const char* to;
        const char* accrual013;
        const char* variant[4]; // A, B, C, D
    } periods[] = {
        {"2013-10-01", "2014-03-31", "3033", {"2967", "3033", "2967", "3033"}},
        {"2014-01-01", "2014-06-30", "6000", {"6000", "6000", "6000", "0"}},
        {"2013-01-01", "2013-06-30", "6000", {"0", "6000", "0", "6000"}},
    };
    for (const Period& p : periods) {
        auto* s013 = CreateInTree<CBlk013>(14);
        Type(*s013, 1700, p.from);
        Type(*s013, 1800, p.to);
        Type(*s013, 2000, "6000");
        EXPECT_EQ(Text(s013->Page(0)->accrue[0]), p.accrual013) << p.from;
        EXPECT_EQ(Text(s013->Page(0)->total), p.accrual013);
        for (int v = 0; v < 4; ++v) {
            // The letter after the point selects the variant, A to D for 0 to 3.
            const std::string code = std::string("019.") + static_cast<char>('A' + v);
            auto* s019 = CreateInTree<CBlk019>(32, "Spec 019", -1, -1, code.c_str());
            // The expected amount is picked by v, so a wrong variant would make the check below
            // meaningless.
            ASSERT_EQ(s019->GetVariant(), v);
            Type(*s019, 1200, p.from);
            Type(*s019, 1300, p.to);
            Type(*s019, 1500, "6000");
            EXPECT_EQ(Text(s019->Page(0)->accrue[0]), p.variant[v]) << p.from << " " << code;
        }
    }
}

TEST_F(GenericScheduleTest, UnsetVariantComputesNothing)
{
    auto* s = CreateInTree<CBlk019>(32);
    EXPECT_EQ(s->GetVariant(), VARIANT_UNSET);
    Type(*s, 1200, "2013-10-01");
    Type(*s, 1300, "2014-03-31");
    Type(*s, 1500, "6000");
    // Without a variant the row and the total stay empty even though dates and amount are
    // complete; a zero would look like a result.
    EXPECT_TRUE(s->Page(0)->accrue[0].IsEmpty());
    EXPECT_TRUE(s->Page(0)->total.IsEmpty());

    CString code;
    s->GetTypeCode(code);
    EXPECT_EQ(std::string(code), "019");
    // A code with no suffix or an unknown one leaves the variant unset. A lower-case letter is
    // accepted, and the code read back has it in upper case.
    s->ApplyCodeSuffix(0, "019");
    s->ApplyCodeSuffix(0, "019.x");
    EXPECT_EQ(s->GetVariant(), VARIANT_UNSET);
    s->ApplyCodeSuffix(0, "019.b");
    EXPECT_EQ(s->GetVariant(), VARIANT_B);
    s->ApplyCodeSuffix(0, "019.C");
    EXPECT_EQ(s->GetVariant(), VARIANT_B) << "a second call changes nothing";
    s->GetTypeCode(code);
    EXPECT_EQ(std::string(code), "019.B");
}

TEST_F(GenericScheduleTest, AccrualProposesTheDifferenceAndTheContraPostings)
{
    auto* s = CreateInTree<CBlk013>(14);
    Type(*s, HDR_ACCOUNT, "1790");
    // Two complete rows with different contra accounts, 2000 against 5010 and 3000 against 6110,
    // so that each contra posting can be told from the other.
    for (int r = 0; r < 2; ++r) {
        Type(*s, 1700 + r, "2014-01-01");
        Type(*s, 1800 + r, "2014-06-30");
        Type(*s, 1900 + r, r == 0 ? "5010" : "6110");
        Type(*s, 2000 + r, r == 0 ? "2000" : "3000");
    }
    ASSERT_EQ(Text(s->Page(0)->total), "5000");
    LedgerDifferences out;
    // One difference for the schedule's own account, then one for each row's contra account. With
    // no balance on 1790 the whole 5000 is proposed.
    EXPECT_EQ(s->CompareWithLedger(out), 3);
    EXPECT_EQ(Records(out), (std::vector<std::string>{"1790 5000.00 1", "5010 2000.00 1", "6110 3000.00 1"}));

    // Only the own account is set against its balance: 5000 - 3000 = 2000. The contra rows keep
    // their full amounts.
    SetBalance(1790, 3000);
    out.clear();
    s->CompareWithLedger(out);
    EXPECT_EQ(Records(out), (std::vector<std::string>{"1790 2000.00 1", "5010 2000.00 1", "6110 3000.00 1"}));

    // Once the transaction is marked as proposed the contra rows are left out, so they are not
    // proposed twice, but a remaining difference on the own account is still reported.
    s->SetTransactionProposed(true);
    out.clear();
    EXPECT_EQ(s->CompareWithLedger(out), 1);
    EXPECT_EQ(Records(out), (std::vector<std::string>{"1790 2000.00 1"}));
}

TEST_F(GenericScheduleTest, ContraTiesOfEveryPageSurviveARecalculationAndAReload)
{
    auto* s = CreateInTree<CBlk013>(14, "Förutbetalt");
    s->AddPage(false);
    s->AddPage(false);
    Type(*s, HDR_ACCOUNT, "1790");
    // One contra account on each page, each in a different row (page 1 row 2, page 2 row 3, page 3
    // row 4), so a tie lost or moved to another page or row shows up in the map.
    Type(*s, 1901, "5010");
    Type(*s, 101902, "6110");
    Type(*s, 201903, "1930");
    const std::map<int, int> expected = {{HDR_ACCOUNT, 1790}, {1901, 5010}, {101902, 6110}, {201903, 1930}};
    EXPECT_EQ(Ties(*s), expected);
    // The same number typed again still runs the change hook and the calculation, which is where
    // ties could be dropped.
    Type(*s, HDR_ACCOUNT, "1790");
    EXPECT_EQ(Ties(*s), expected) << "editing the account keeps the contra ties of every page";
    EXPECT_TRUE(boxes.Shown().empty());

    const std::vector<uint8_t> saved = SaveScheduleSection(GetScheduleCollection());
    // The collection is emptied before it is loaded again. The registry must then be empty too, or
    // the last comparison could be met by ties left from before and not by those built from the
    // saved bytes.
    GetScheduleCollection().RemoveAll();
    EXPECT_EQ(GetKontoHanterare().GetLinkRegistry().GetCount(), 0) << "a removed schedule leaves no ties";
    ASSERT_TRUE(LoadScheduleSection(GetScheduleCollection(), saved));
    // Looked up afresh: s belonged to the emptied collection and must not be used any more.
    auto* r = dynamic_cast<CBlk013*>(GetScheduleCollection().GetBlockInstance(14, 0));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetPageCount(), 3);
    EXPECT_EQ(Ties(*r), expected);
}

TEST_F(GenericScheduleTest, FocusShowsTheRowsContraAccount)
{
    auto* s = CreateInTree<CBlk013>(14);
    s->AddPage(false);
    Type(*s, HDR_ACCOUNT, "1790");
    Type(*s, 101905, "5010");
    // The amount cell in row 6 of page 2 leads to the contra account of that same row, 5010. The
    // same row on page 1 has no contra account, so the schedule's own 1790 is tracked instead.
    s->OnFieldFocused(102005);
    s->OnFieldFocused(2005);
    EXPECT_EQ(host.tracked, (std::vector<int>{5010, 1790}));
    EXPECT_EQ(GetScheduleContext().pendingTrackedAccount, 1790);
}

// ---- storage ---------------------------------------------------------------------------------------------

TEST_F(GenericScheduleTest, EveryTypeWithThreePagesSavesAndLoadsToTheSameBytes)
{
    auto* s001 = CreateInTree<CBlk001>(2);
    auto* s002 = CreateInTree<CBlk002>(3);
    auto* s002b = CreateInTree<CBlk002B>(63);
    auto* s013 = CreateInTree<CBlk013>(14);
    auto* s019 = CreateInTree<CBlk019>(32, "Spec", -1, -1, "019.D");
    for (CBlkData2Multi* s : std::initializer_list<CBlkData2Multi*>{s001, s002, s002b, s013, s019}) {
        s->AddPage(false);
        s->AddPage(false);
        Type(*s, HDR_ACCOUNT, "1930");
    }
    // Each schedule gets a value on its third page, so that a page lost or saved in the wrong
    // order changes the bytes.
    Type(*s001, 201101, "5");
    Type(*s002, 201101, "7");
    Type(*s002b, 201401, "9");
    Type(*s013, 202001, "11");
    Type(*s019, 201501, "13");
    // Loading ends with a full recalculation; the saved schedules had one too.
    for (CBlkData2Multi* s : std::initializer_list<CBlkData2Multi*>{s001, s002, s002b, s013, s019})
        s->RecalculateAll();
    const std::vector<uint8_t> saved = SaveScheduleSection(GetScheduleCollection());
    // A second collection takes the loaded schedules, leaving the first one as it was saved.
    CBlkCollection other;
    ASSERT_TRUE(LoadScheduleSection(other, saved));
    const std::vector<uint8_t> again = SaveScheduleSection(other);
    // The common length is compared first so that a failure names the first differing byte; the
    // size check afterwards catches a longer or shorter end.
    for (size_t i = 0; i < std::min(saved.size(), again.size()); ++i)
        ASSERT_EQ(again[i], saved[i]) << "first difference at " << i << ": "
                                      << std::string(saved.begin() + static_cast<long>(i) - 40, saved.begin() + static_cast<long>(i) + 20);
    EXPECT_EQ(again.size(), saved.size());
    auto* r019 = dynamic_cast<CBlk019*>(other.GetBlockInstance(32, 0));
    ASSERT_NE(r019, nullptr);
    // The variant lives in the code suffix and not in a field the user types, so it is checked on
    // its own.
    EXPECT_EQ(r019->GetVariant(), VARIANT_D);
    EXPECT_EQ(r019->GetPageCount(), 3);
}

TEST_F(GenericScheduleTest, ScheduleTreeSectionKeepsItsNodes)
{
    CreateInTree<CBlk001>(2, "Kundfordringar");
    auto* node = static_cast<CBilageNodeInfo*>(GetScheduleTree().GetAt(0));
    node->AddLinkSlot(110);
    CMemoryFile file;
    ASSERT_TRUE(GetScheduleTree().WriteNodes(file));
    std::vector<uint8_t> bytes = file.Bytes();

    CTreeNodePtrList copy;
    CMemoryFile in(bytes);
    // The list does not know which node class to build; the caller hands it a factory, here for
    // schedule nodes.
    ASSERT_TRUE(copy.ReadNodes(in, [] { return std::make_unique<CBilageNodeInfo>(); }));
    ASSERT_EQ(copy.GetCount(), 1);
    auto* read = static_cast<CBilageNodeInfo*>(copy.GetAt(0));
    EXPECT_EQ(std::string(read->m_text), "Kundfordringar");
    EXPECT_EQ(read->m_scheduleType, 2);
    EXPECT_EQ(read->m_nodeId, node->m_nodeId);
    EXPECT_TRUE(read->HasLinkSlot(110));
    read->m_scheduleType = -1; // not the owner of the schedule

    // A node with twelve slots: the count at its place and two more slots before the kind.
    std::vector<uint8_t> twelve = bytes;
    // Counted from the end: the last 4 bytes, and before them 44 bytes of slots, a 4-byte count
    // and ten slots of 4 bytes. This gives the position of the count.
    const size_t slots = twelve.size() - 4 - 44;
    twelve[slots] = 12;
    // Two more slots, 0x77 and 0x78, as 32-bit numbers with the low byte first.
    std::vector<uint8_t> extra = {0x77, 0, 0, 0, 0x78, 0, 0, 0};
    twelve.insert(twelve.end() - 4, extra.begin(), extra.end());
    CTreeNodePtrList longer;
    CMemoryFile in12(twelve);
    ASSERT_TRUE(longer.ReadNodes(in12, [] { return std::make_unique<CBilageNodeInfo>(); }));
    auto* kept = static_cast<CBilageNodeInfo*>(longer.GetAt(0));
    EXPECT_EQ(kept->m_linkSlots[0], 110);
    // Slots beyond the node's capacity must be read past and dropped. If they were left unread,
    // the category that follows would be taken from the bytes of a slot.
    EXPECT_FALSE(kept->HasLinkSlot(0x77));
    EXPECT_EQ(kept->m_category, NODECAT_SCHEDULE);
    kept->m_scheduleType = -1;

    // A count the file cannot hold is refused.
    std::vector<uint8_t> hostile = bytes;
    // This is the high byte of the count, which becomes more than two thousand million slots.
    hostile[slots + 3] = 0x7F;
    CTreeNodePtrList refused;
    CMemoryFile bad(hostile);
    EXPECT_FALSE(refused.ReadNodes(bad, [] { return std::make_unique<CBilageNodeInfo>(); }));
}

TEST_F(GenericScheduleTest, TreeReadingConvertsOldTypes)
{
    CBilageNodeInfo node;
    node.m_text = "A\r\nB";
    node.m_kind = TREEKIND_DOCUMENT;
    node.m_scheduleType = 62;
    node.m_parentType = 61;
    CMemoryFile file;
    node.Write(file);
    // The type is cleared once it is written, so that the node does not stand for a schedule when
    // it is destroyed; the node read back gets the same below.
    node.m_scheduleType = -1;
    CBilageNodeInfo read;
    CMemoryFile in(file.Bytes());
    // The read level is shared state that Read consults. At level 16 the stored types are moved up
    // by one, 62 to 63 and 61 to 62; -1 puts the level back so later reads are not converted.
    SetCurrentReadLevel(16);
    ASSERT_TRUE(read.Read(in));
    SetCurrentReadLevel(-1);
    EXPECT_EQ(read.m_scheduleType, 63);
    EXPECT_EQ(read.m_parentType, 62);
    // The line break, two characters in the file, becomes a single space.
    EXPECT_EQ(std::string(read.m_text), "A B");
    read.m_scheduleType = -1;
}

// ---- layouts ------------------------------------------------------------------------------------------------

TEST_F(GenericScheduleTest, LayoutsHoldOneValueCellPerShownField)
{
    ASSERT_TRUE(WxStarted());
    // The type numbers of 001, 002, 002B, 013 and 019, in that order.
    for (int type : {2, 3, 63, 14, 32}) {
        auto* s = dynamic_cast<CBlkData2Multi*>(CreateInTree<CBlkData2>(type, "Spec", -1, -1, "019.A"));
        ASSERT_NE(s, nullptr) << type;
        s->AddPage(false);
        s->AddPage(false);
        // The comparison goes both ways: a shown cell must have a registered field and appear
        // once, and a registered field must have a cell. Three pages are used so that later pages
        // are covered as well as the first.
        const std::map<int, int> cells = ValueCellCounts(*s);
        ASSERT_FALSE(cells.empty()) << type;
        std::set<int> registered;
        for (int id : s->GetFieldMap().Keys())
            registered.insert(id);
        for (const auto& [id, count] : cells) {
            EXPECT_EQ(count, 1) << type << " " << id;
            EXPECT_TRUE(registered.count(id)) << type << " cell " << id << " has no field";
        }
        for (int id : registered) {
            // Takes the page part off the id, so that 101205 is judged as 1205 and the exception
            // below holds on every page.
            const int local = id % kPageIdStep;
            if (type == 14 && local >= 1000 && local < 1300)
                continue; // the columns outside the layout
            EXPECT_EQ(cells.count(id), 1u) << type << " field " << id << " has no cell";
        }
    }
}

} // namespace

namespace {

// Draws the first page of each type to a picture file for a person to look at; no picture is
// compared here. The long texts and Swedish letters are there to show how the cells hold them.
TEST_F(GenericScheduleTest, PicturesOfTheFirstPages)
{
    ASSERT_TRUE(WxStarted());
    auto* s002 = CreateInTree<CBlk002>(3, "Leverantörsskulder, förändring");
    Type(*s002, HDR_ACCOUNT, "2440");
    Type(*s002, 1000, "Ränta på lån från ägaren");
    Type(*s002, 1100, "12500");
    Type(*s002, 1200, "2500");
    s002->AddPage(false);
    DrawFirstPage(*s002, "schedule-002.png");
    auto* s013 = CreateInTree<CBlk013>(14, "Förutbetalda kostnader");
    Type(*s013, HDR_ACCOUNT, "1790");
    Type(*s013, 1500, "V123");
    Type(*s013, 1600, "Hyra kv 1 för lokalen");
    Type(*s013, 1700, "2013-10-01");
    Type(*s013, 1800, "2014-03-31");
    Type(*s013, 1900, "5010");
    Type(*s013, 2000, "6000");
    DrawFirstPage(*s013, "schedule-013.png");
    auto* s001 = CreateInTree<CBlk001>(2, "Övriga fordringar");
    Type(*s001, 1000, "Återbetalning från Skatteverket");
    // Typed with a decimal comma, as a Swedish user would write it.
    Type(*s001, 1100, "1234,50");
    DrawFirstPage(*s001, "schedule-001.png");
    auto* s019 = CreateInTree<CBlk019>(32, "Upplupna kostnader", -1, -1, "019.B");
    Type(*s019, 1100, "El december");
    Type(*s019, 1700, "Summa att periodisera");
    DrawFirstPage(*s019, "schedule-019.png");
    auto* s002b = CreateInTree<CBlk002B>(63, "Aktier i dotterbolag");
    Type(*s002b, 1000, "Dotterbolaget AB");
    DrawFirstPage(*s002b, "schedule-002B.png");
}

} // namespace
