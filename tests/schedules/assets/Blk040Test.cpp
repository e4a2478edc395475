/*
 * Checks the figures, the ledger proposal, clearing and the layout of CBlk040. Each test starts
 * from Example, which types six accounts into a new schedule of type 58 and links a feeder of type
 * 33 that supplies a fixed 92 000. The factory for type 33, the schedule collection and the
 * closing transactions are shared state, so SetUp registers the feeder's factory before Example
 * asks for that type, and TearDown empties the stores again.
 */
#include "AssetTestSupport.h"

#include "../framework/LayoutPicture.h"

#include "data/Trans.h"
#include "data/TransHanterare.h"
#include "schedules/assets/Blk022.h"
#include "schedules/assets/Blk040.h"

#include <set>
#include <vector>

namespace {

// A stand-in for the tax-depreciation schedule 020: its lowest permitted tax value for 040.
class CTaxDepreciationStandIn : public CBlkData2
{
public:
    void ProvideLinkedAmount(int requesterType, int id, CNum2& out) override
    {
        // For another requester or id, out is left untouched, so only the one amount under test
        // comes from here.
        if (requesterType == 58 && id == 5040)
            out = CNum2(92000.0);
    }
};

std::unique_ptr<CBlkData> MakeTaxDepreciation()
{
    return std::make_unique<CTaxDepreciationStandIn>();
}

class Blk040Test : public AssetTest
{
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        RegisterBlockFactory(33, &MakeTaxDepreciation);
    }
    void TearDown() override
    {
        // The schedules go first, while the base fixture is still set up. The null factory keeps
        // later tests from getting this feeder for type 33.
        GetScheduleTree().DeleteAll();
        GetScheduleCollection().RemoveAll();
        GetClosingTransStore().Clear();
        RegisterBlockFactory(33, nullptr);
        AssetTest::TearDown();
    }
    CBlk040* Example()
    {
        auto* s = CreateNew<CBlk040>(58, "040", "Över-/Underavskrivningar specifikation");
        for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
                 {2000, "1220"}, {2100, "1240"}, {3000, "1229"}, {3100, "1249"}, {1000, "2150"}, {1010, "8850"}})
            Type(*s, id, text);
        auto* tax = CreateNew<CTaxDepreciationStandIn>(33, "020");
        // The link has to be in place before NotifyLinkedBlock, which passes the feeder's amount
        // on through it.
        tax->SetLinkDirect(58, s->GetInstance());
        tax->NotifyLinkedBlock();
        return s;
    }
    static std::vector<std::string> Figures(CBlk040& s)
    {
        return {V(s.valueSum),       V(s.depreciationSum), V(s.bookValue), V(s.bookValueCopy),
                V(s.lowestTaxValue), V(s.maximumExcess),   V(s.remaining)};
    }
    // Books a balanced transaction, the same amount in credit on 2150 and in debit on 8850, the
    // pair of accounts that the proposal uses.
    static void BookOnAccount2150(double credit)
    {
        CTrans* trans = GetClosingTransStore().AddTransaction("A");
        CTransRad* row = trans->AddRow();
        row->m_Account.SetValue(2150);
        row->m_Credit = CNum2(credit);
        CTransRad* contra = trans->AddRow();
        contra->m_Account.SetValue(8850);
        contra->m_Debit = CNum2(credit);
        RefreshAfterTransactionChange();
    }
};

TEST_F(Blk040Test, ExcessDepreciationFromTheLedgerAndTheTaxValues)
{
    CBlk040* s = Example();
    // 400 000 - 80 000 gives the book value 320 000, and less the tax value 92 000 the maximum 228
    // 000. The remaining 78 000 is a further 150 000 lower.
    EXPECT_EQ(Figures(*s), (std::vector<std::string>{"400000.00", "-80000.00", "320000.00", "320000.00", "92000.00",
                                                    "228000.00", "78000.00"}));
    // The buildings plan feeds it too, with its book value.
    auto* buildings = CreateNew<CBlk022DPlan>(90, "022DPlan");
    Type(*buildings, 1050, "2010-03-01");
    Type(*buildings, 1150, "1000000");
    Type(*buildings, 1950, "2");
    Type(*buildings, 1350, "40000");
    Type(*buildings, 1051, "2012-10-01");
    Type(*buildings, 1151, "500000");
    Type(*buildings, 1951, "2");
    buildings->SetLinkDirect(58, s->GetInstance());
    buildings->NotifyLinkedBlock();
    // The buildings add 1 437 487 to the 92 000 already supplied, so two feeders are summed and
    // the later one does not replace the earlier.
    EXPECT_EQ(V(s->lowestTaxValue), "1529487.00");
}

TEST_F(Blk040Test, TheProposalLeavesOutWhatIsBookedAlready)
{
    CBlk040* s = Example();
    Type(*s, 10005, "78000");
    LedgerDifferences records;
    EXPECT_EQ(s->CompareWithLedger(records), 2);
    EXPECT_EQ(Records(records), (std::vector<std::string>{"2150 78000.00 2", "8850 78000.00 1"}));

    BookOnAccount2150(30000.0);
    // The remaining amount is recalculated before it is read: 78 000 - 30 000 booked = 48 000.
    s->Calculate(0, 0);
    EXPECT_EQ(V(s->remaining), "48000.00");
    records.clear();
    EXPECT_EQ(s->CompareWithLedger(records), 2);
    EXPECT_EQ(Records(records), (std::vector<std::string>{"2150 48000.00 2", "8850 48000.00 1"}));

    BookOnAccount2150(48000.0);
    records.clear();
    EXPECT_EQ(s->CompareWithLedger(records), 0);

    Type(*s, 10005, "-50000");
    records.clear();
    EXPECT_EQ(s->CompareWithLedger(records), 2);
    // With 78 000 booked and -50 000 chosen, the difference is -128 000. The amount keeps its sign
    // and the two sides change places.
    EXPECT_EQ(Records(records), (std::vector<std::string>{"2150 -128000.00 1", "8850 -128000.00 2"}));
}

TEST_F(Blk040Test, TypedAmountsAndPartialRecalculation)
{
    CBlk040* s = Example();
    // Changing the result account recomputes from the book value on, not the ledger sums.
    s->valueSum = CNum2(1.0);
    Type(*s, 1010, "8850");
    // The planted sum of 1 survives: 1 - 80 000 = -79 999. Typing a value account below reads the
    // ledger again and replaces it.
    EXPECT_EQ(V(s->bookValue), "-79999.00");
    Type(*s, 2000, "1220");
    EXPECT_EQ(V(s->valueSum), "400000.00");
    // A typed 4900 stays until another field changes.
    Type(*s, 4900, "1");
    EXPECT_EQ(V(s->remaining), "1.00");
    Type(*s, 10005, "5");
    EXPECT_EQ(V(s->remaining), "78000.00");

    s->ClearAll();
    EXPECT_EQ(V(s->chosen), "empty");
    EXPECT_EQ(V(s->lowestTaxValue), "empty");
    // Without a tax value the whole book value counts: 320 000 - 150 000 = 170 000. The accounts
    // survive the clearing.
    EXPECT_EQ(V(s->remaining), "170000.00");
    EXPECT_EQ(s->balanceAccount.GetValue(), 2150);
    EXPECT_EQ(s->valueAccounts[1].GetValue(), 1240);
}

TEST_F(Blk040Test, LayoutHasOneCellPerShownField)
{
    CBlk040* s = Example();
    const std::map<int, int> cells = ValueCellCounts(*s);
    ASSERT_FALSE(cells.empty());
    const std::vector<int> keys = s->GetFieldMap().Keys();
    const std::set<int> registered(keys.begin(), keys.end());
    // These ids have fields but no cell. A new field without a cell must be added here, or the
    // second loop fails.
    const std::set<int> hidden = {4000, 4100, 4200, 4300, 4400, 4800, 5000, 5020};
    for (const auto& [id, count] : cells) {
        EXPECT_EQ(count, 1) << id;
        EXPECT_TRUE(registered.count(id)) << "cell " << id << " has no field";
        EXPECT_FALSE(hidden.count(id)) << id;
    }
    for (int id : registered) {
        if (!hidden.count(id)) {
            EXPECT_EQ(cells.count(id), 1u) << "field " << id << " has no cell";
        }
    }
    DrawLayoutPage(*s, 0, "schedule-040-page.png");
}

} // namespace
