#include "AssetTestSupport.h"

#include "../framework/LayoutPicture.h"

#include "schedules/assets/Blk016.h"
#include "schedules/assets/Blk022.h"

#include <set>
#include <vector>

namespace {

// Stand-ins for the purchase (017) and disposal (018) schedules: fixed answers for 016.
class CPurchaseStandIn : public CBlkData2
{
public:
    void ProvideLinkedAmount(int requesterType, int id, CNum2& out) override
    {
        // A request from another type or for another field leaves out as the caller passed it.
        if (requesterType == 29 && id == 1030)
            out = amount;
    }
    // Set on each instance after creation, so that two schedules of one type can answer
    // differently, here 40000 and 10000.
    CNum2 amount;
};

class CDisposalStandIn : public CBlkData2
{
public:
    // The first amount is the sold part and the second the scrapped part: 20000 of value and 12000
    // of depreciation sold, nothing scrapped.
    void ProvideLinkedAmountPair(int requesterType, int id, CNum2& out1, CNum2& out2) override
    {
        if (requesterType != 29)
            return;
        if (id == 1035) {
            out1 = CNum2(20000.0);
            out2 = CNum2(0.0);
        } else if (id == 1070) {
            out1 = CNum2(12000.0);
            out2 = CNum2(0.0);
        }
    }
};

std::unique_ptr<CBlkData> MakePurchase()
{
    return std::make_unique<CPurchaseStandIn>();
}

std::unique_ptr<CBlkData> MakeDisposal()
{
    return std::make_unique<CDisposalStandIn>();
}

class Blk016Test : public AssetTest
{
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        RegisterBlockFactory(30, &MakePurchase);
        RegisterBlockFactory(31, &MakeDisposal);
    }
    void TearDown() override
    {
        // The blocks go first, then the factories that made them, so that neither reaches the next
        // test through the global registries.
        GetScheduleTree().DeleteAll();
        GetScheduleCollection().RemoveAll();
        RegisterBlockFactory(30, nullptr);
        RegisterBlockFactory(31, nullptr);
        AssetTest::TearDown();
    }
    CBlk016* Create016() { return CreateNew<CBlk016>(29, "016", "Inventarier"); }

    // The 016 of the examples: its two accounts typed, then fed by the two-page 022, a 022Plan,
    // two purchase schedules and one disposal schedule.
    CBlk016* FedExample()
    {
        CBlk016* s = Create016();
        Type(*s, 1000, "1220");
        Type(*s, 1005, "1229");
        // Typing an account fetches its balance of the previous year. The ledger holds -49000 on
        // 1229, and 016 shows it without the sign.
        EXPECT_EQ(V(s->openingValue), "270000.00");
        EXPECT_EQ(V(s->openingDepreciation), "49000.00");

        auto* equipment = CreateNew<CBlk022>(35, "022");
        for (int r = 0; r < k022Rows; ++r) {
            Type(*equipment, 1050 + r, "2011-01-01");
            Type(*equipment, 1150 + r, "10000");
            Type(*equipment, 1280 + r, "20");
        }
        equipment->AddPage(false);
        // Ids on page 2 are the page 1 ids plus 100000, so 101051 is the date in the second row of
        // the added page. AddPage has to come first.
        Type(*equipment, 101051, "2012-10-01");
        Type(*equipment, 101151, "50000");
        Type(*equipment, 101351, "5000");
        Type(*equipment, 101281, "20");
        auto* plan = CreateNew<CBlk022Plan>(62, "022Plan");
        Type(*plan, 1050, "2012-07-01");
        Type(*plan, 1150, "100000");
        Type(*plan, 1950, "20");
        auto* first = CreateNew<CPurchaseStandIn>(30, "017");
        first->amount = CNum2(40000.0);
        second = CreateNew<CPurchaseStandIn>(30, "017");
        second->amount = CNum2(10000.0);
        auto* disposal = CreateNew<CDisposalStandIn>(31, "018");
        // Each feeder is linked and notifies by itself, so a later one must add to its family and
        // not replace it: 40000 + 10000 gives purchases of 50000.
        for (CBlkData* feeder : std::initializer_list<CBlkData*>{equipment, plan, first, second, disposal}) {
            feeder->SetLinkDirect(29, s->GetInstance());
            feeder->NotifyLinkedBlock();
        }
        return s;
    }
    static std::vector<std::string> Figures(CBlk016& s)
    {
        std::vector<std::string> out;
        // The expected list in the test follows this order. The opening depreciation is included
        // because feeding changes it from the 49000 read from the ledger.
        for (const CNum* n : std::initializer_list<const CNum*>{
                 &s.purchases, &s.soldValue, &s.scrappedValue, &s.leavingValue, &s.closingValue,
                 &s.openingDepreciation, &s.soldDepreciation, &s.leavingDepreciation, &s.yearDepreciation,
                 &s.closingDepreciation, &s.bookValue})
            out.push_back(V(*n));
        return out;
    }

    // Not owned here, and null until FedExample has run.
    CPurchaseStandIn* second = nullptr;
};

TEST_F(Blk016Test, SumsOfTheYear)
{
    CBlk016* s = Create016();
    // With nothing typed the sums become a real 0.00, which V tells apart from the empty state.
    s->Calculate(0, 0);
    for (const CNum* n : std::initializer_list<const CNum*>{&s->leavingValue, &s->closingValue, &s->leavingDepreciation,
                                                            &s->closingDepreciation, &s->bookValue})
        EXPECT_EQ(V(*n), "0.00");
    for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
             {1025, "500000"}, {1030, "50000"}, {1035, "20000"}, {1040, "5000"}, {1060, "120000"},
             {1070, "8000"}, {1080, "5000"}, {1100, "40000"}})
        Type(*s, id, text);
    // Leaving value 20000 + 5000 = 25000, closing value 500000 + 50000 - 25000 = 525000, leaving
    // depreciation 8000 + 5000 = 13000, closing depreciation 120000 - 13000 + 40000 = 147000, book
    // value 525000 - 147000 = 378000.
    EXPECT_EQ((std::vector<std::string>{V(s->leavingValue), V(s->closingValue), V(s->leavingDepreciation),
                                        V(s->closingDepreciation), V(s->bookValue)}),
              (std::vector<std::string>{"25000.00", "525000.00", "13000.00", "147000.00", "378000.00"}));
}

TEST_F(Blk016Test, EveryFeederOfAFamilyCounts)
{
    CBlk016* s = FedExample();
    // The closing value is 270000 + 50000 - 20000 = 300000, the closing depreciation 5000 - 12000
    // + 76513 = 69513, and the book value their difference, 230487.
    EXPECT_EQ(Figures(*s), (std::vector<std::string>{"50000.00", "20000.00", "0.00", "20000.00", "300000.00",
                                                    "5000.00", "12000.00", "12000.00", "76513.00", "69513.00",
                                                    "230487.00"}));
    // The purchase schedule that answered 10 000 is removed: its family is summed again.
    ASSERT_TRUE(GetScheduleCollection().RemoveBlock(30, second->GetInstance()));
    EXPECT_EQ(V(s->purchases), "40000.00");
}

TEST_F(Blk016Test, LedgerComparisonChecksAndClearing)
{
    CBlk016* s = FedExample();
    Type(*s, 1015, "7832");
    LedgerDifferences records;
    // A difference is the schedule's figure less the ledger's, with the ledger's sign: 300000 -
    // 320000 for 1220, -69513 + 61513 for 1229 and 76513 - 56513 for 7832.
    EXPECT_EQ(s->CompareWithLedger(records), 3);
    EXPECT_EQ(Records(records),
              (std::vector<std::string>{"1220 -20000.00 2", "1229 -8000.00 2", "7832 20000.00 1"}));
    host.calls.clear();
    s->AddClosingChecks(nullptr);
    // 1220 is in the chart and is still listed, so a "missing" entry records that the check was
    // requested, not that the account is absent.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"missing 1220 1000", "missing 1229 1005", "missing 7832 1015",
                                                    "balance", "prevyear 1025 270000.00 270000.00"}));

    s->ClearAll();
    // Clearing keeps the typed accounts and restores the opening figures from the ledger, while
    // the fed amounts become empty. The book value is then 270000 - 49000 = 221000.
    EXPECT_EQ((std::vector<int>{s->assetAccount.GetValue(), s->accumulatedAccount.GetValue(),
                                s->resultAccount.GetValue()}),
              (std::vector<int>{1220, 1229, 7832}));
    EXPECT_EQ(V(s->openingValue), "270000.00");
    EXPECT_EQ(V(s->openingDepreciation), "49000.00");
    for (const CNum* n : std::initializer_list<const CNum*>{&s->purchases, &s->soldValue, &s->soldDepreciation,
                                                            &s->yearDepreciation})
        EXPECT_EQ(V(*n), "empty");
    EXPECT_EQ(V(s->bookValue), "221000.00");
}

TEST_F(Blk016Test, LayoutHasOneCellPerShownField)
{
    CBlk016* s = Create016();
    const std::map<int, int> cells = ValueCellCounts(*s);
    ASSERT_FALSE(cells.empty());
    const std::vector<int> keys = s->GetFieldMap().Keys();
    const std::set<int> registered(keys.begin(), keys.end());
    // Fields that are registered but must have no cell in the layout.
    const std::set<int> hidden = {1010, 1020};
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
    DrawLayoutPage(*FedExample(), 0, "schedule-016-page.png");
}

} // namespace
