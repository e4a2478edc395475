#include "AssetTestSupport.h"

#include "../framework/LayoutPicture.h"

#include "schedules/assets/Blk009.h"
#include "schedules/assets/Blk016.h"
#include "schedules/assets/Blk018.h"
#include "schedules/assets/Blk038.h"
#include "schedules/framework/BlockRegistry.h"

#include <set>
#include <vector>

namespace {

// A project-costing schedule as the acquisitions and disposals see it: its project text and its
// amount for either of them.
class CProjectStandIn : public CBlkData2
{
public:
    void ProvideLinkedText(int requesterType, int id, CBlkString& out) override
    {
        // Each receiving schedule asks with its own type and its own field id for the same text:
        // 1100 in 017, 1150 in 018 and 1020 in 038.
        if ((requesterType == 30 && id == 1100) || (requesterType == 31 && id == 1150) ||
            (requesterType == 47 && id == 1020))
            out = text;
        else
            out.Empty();
    }
    void ProvideLinkedAmount(int requesterType, int id, CNum2& out) override
    {
        // Only 017 and 018 take the cost as one amount. 038 asks for its parts through the pair
        // request below.
        if ((requesterType == 30 && id == 1500) || (requesterType == 31 && id == 1350))
            out = amount;
        else
            out.SetEmpty();
    }
    void ProvideLinkedAmountPair(int requesterType, int id, CNum2& out1, CNum2& out2) override
    {
        // Two requests fill one row of 038: material and work first, then indirect costs and
        // advances. The three costs add up to 1030.88 + 3600.00 + 1223.09 = 5853.97, the same as
        // the single amount.
        if (requesterType == 47 && id == 1120) {
            out1 = CNum2(1030.88);
            out2 = CNum2(3600.0);
        } else if (requesterType == 47 && id == 1320) {
            out1 = CNum2(1223.09);
            out2 = CNum2(2000.0);
        }
    }
    CString text = "P1 Tillbyggnad";
    // Public, so that a test can change it and then call NotifyLinkedBlock to see the linked row
    // follow.
    CNum2 amount = CNum2(5853.97);
};

std::unique_ptr<CBlkData> MakeProject()
{
    return std::make_unique<CProjectStandIn>();
}

class AssetRowTest : public AssetTest
{
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        // Replaces the real 009 that the base SetUp has just registered, so it has to come after
        // it. Types 30, 31 and 47 keep their real classes.
        RegisterBlockFactory(10, &MakeProject);
        AddAccount(3973, 3973, 0, "Vinst vid avyttring av inventarier");
        AddAccount(7973, 7973, 0, "Förlust vid avyttring av inventarier");
        // The balances of 1470 and 2420 equal the totals that the 038 test builds up, 6853.97 and
        // 2000.00, so its first ledger comparison finds no difference.
        AddAccount(1470, 1470, 6853.97, "Pågående arbeten");
        AddAccount(2420, 2420, -2000.00, "Förskott från kunder");
    }
    void TearDown() override
    {
        GetScheduleTree().DeleteAll();
        GetScheduleCollection().RemoveAll();
        RegisterBlockFactory(10, nullptr);
        AssetTest::TearDown();
    }
    int Shown() const { return static_cast<int>(boxes.Shown().size()); }
    static bool IsImportMarked(const CAssetRowPage& page)
    {
        // An empty flag counts as unmarked, because the state is tested before the number.
        return page.importFlag.GetState() == NUM_VALUE && page.importFlag.GetScaled() == 1000000;
    }
    // Overwrites 016's purchases, so that a later notification shows.
    static void Put016Purchases(CBlk016& fed, const char* text)
    {
        // Writes the member directly, without the change hook or a calculation, so the value stays
        // until 016 is really notified.
        fed.purchases.ParseText(text, '.', NUMCHAR_NONE);
    }
    CBlk017* Create017() { return CreateNew<CBlk017>(30, "017"); }
    CBlk018* Create018() { return CreateNew<CBlk018>(31, "018"); }
    template <class T>
    CBlk016* Feed(T* s)
    {
        // Links the schedule before anything is typed, so that 016 is fed by the typing that
        // follows.
        CBlk016* fed = CreateNew<CBlk016>(29, "016");
        s->SetLink(29, fed->GetInstance());
        return fed;
    }
    CProjectStandIn* LinkProject(CBlkData2* target)
    {
        auto* project = CreateNew<CProjectStandIn>(10, "009", "Projekt");
        // The target needs no further call: linking is enough for it to take the project into its
        // first free row.
        project->SetLink(target->GetTypeIndex(), target->GetInstance());
        return project;
    }

    // The two-page 017 of the examples, fed into a 016.
    CBlk017* TwoPage017(CBlk016** fed = nullptr)
    {
        CBlk017* s = Create017();
        CBlk016* f = Feed(s);
        // The 016 is handed out only on request. It is created and linked in either case, so tests
        // that save the collection have it there too.
        if (fed)
            *fed = f;
        Type(*s, 1000, "2012-03-15");
        Type(*s, 1100, "Dator");
        Type(*s, 1200, "V12");
        Type(*s, 1300, "2");
        Type(*s, 1500, "24000");
        Type(*s, 1001, "2012-11-01");
        Type(*s, 1101, "Skrivare");
        Type(*s, 1501, "6000");
        s->AddPage(false);
        // Row 0 of page 2 holds the total carried from page 1, so the first row open for typing is
        // row 1, id 101501.
        Type(*s, 101501, "5000");
        return s;
    }

    // The 018 of the examples: asset A sold, asset B scrapped, the four accounts typed.
    CBlk018* Example018(CBlk016** fed = nullptr)
    {
        CBlk018* s = Create018();
        CBlk016* f = Feed(s);
        if (fed)
            *fed = f;
        // A has a sale price and counts as sold. B has none and counts as scrapped, which is how
        // 018 splits the figures it gives to 016.
        for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
                 {1000, "1220"}, {1010, "1229"}, {1030, "3973"}, {1040, "7973"}, {1150, "A"}, {1350, "100000"},
                 {1450, "60000"}, {1550, "50000"}, {1151, "B"}, {1351, "30000"}, {1451, "25000"}})
            Type(*s, id, text);
        return s;
    }

    static CImportValues Asset(const CBlk2Create& creator, const char* number, const char* name)
    {
        CImportValues v;
        // Only the address is kept, so the creator must outlive the values. The import lists in
        // turn hold pointers to these values, which must live until ImportRows returns.
        v.m_creator = &creator;
        v.m_texts[IMP_ASSET_NUMBER] = number;
        v.m_texts[IMP_NAME] = name;
        v.m_texts[IMP_STATUS] = "AKTIV";
        // Must equal the creator's account for the record to match. A test that wants a record
        // passed over changes this one.
        v.m_accounts[IMP_ACC_ASSET].SetValue(1220);
        v.m_accounts[IMP_ACC_VALUE_DECREASE].SetValue(1229);
        v.m_accounts[IMP_ACC_GAIN].SetValue(3973);
        v.m_accounts[IMP_ACC_LOSS].SetValue(7973);
        return v;
    }
};

TEST_F(AssetRowTest, RegistryCreatesBothClasses)
{
    for (const auto& [type, check] : std::initializer_list<std::pair<int, bool (*)(CBlkData*)>>{
             {30, [](CBlkData* b) { return dynamic_cast<CBlk017*>(b) != nullptr; }},
             {31, [](CBlkData* b) { return dynamic_cast<CBlk018*>(b) != nullptr; }}}) {
        BlockFactory factory = GetBlockFactory(type);
        ASSERT_NE(factory, nullptr) << type;
        std::unique_ptr<CBlkData> block = factory();
        // The cast proves the class that the factory really builds, which a check for a non-null
        // pointer would not.
        EXPECT_TRUE(check(block.get())) << type;
    }
}

// ---- 009 ---------------------------------------------------------------------------------------

// The project of the examples typed in the order of a user.
CBlk009* TypeProject(CBlk009& s, void (*type)(CBlkData&, int, const char*))
{
    for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
             {1040, "Virke"}, {1050, "2,50"}, {1060, "12,35"}, {1041, "Skruv"}, {1051, "10"}, {1061, "100"},
             {1090, "Montering"}, {1100, "8"}, {1110, "450"}, {1170, "10"}, {1200, "20"}, {1230, "50"},
             {1290, "2000"}, {1000, "P1"}, {1010, "Tillbyggnad"}})
        type(s, id, text);
    return &s;
}

TEST_F(AssetRowTest, ProjectCostingSumsItsCosts)
{
    RegisterAssetSchedules();
    CBlk009* s = TypeProject(*CreateNew<CBlk009>(10, "009", "Projekt"), &Type);
    // Material is 2.50 x 12.35 = 30.875, rounded to 30.88, plus 10 x 100. Work is 8 x 450 = 3600.
    // The surcharges are 10 % of 1030.88 = 103.09, 20 % of 3600 = 720 and 8 hours x 50 = 400,
    // together 1223.09. The cost is 4630.88 + 1223.09 = 5853.97.
    const std::vector<std::pair<const CNum*, const char*>> expected = {
        {&s->materialSum[0], "30.88"}, {&s->materialSum[1], "1000.00"}, {&s->materialTotal, "1030.88"},
        {&s->materialBase, "1030.88"}, {&s->workSum[0], "3600.00"},     {&s->totalHours, "8.00"},
        {&s->hourBase, "8.00"},        {&s->workTotal, "3600.00"},      {&s->workBase, "3600.00"},
        {&s->directTotal, "4630.88"},  {&s->materialSurcharge, "103.09"}, {&s->workSurcharge, "720.00"},
        {&s->hourSurcharge, "400.00"}, {&s->indirectTotal, "1223.09"},  {&s->costTotal, "5853.97"},
        {&s->advanceTotal, "2000.00"}};
    for (const auto& [n, text] : expected)
        EXPECT_EQ(V(*n), text);
    EXPECT_EQ(V(s->unused1140), "empty");

    for (int type : {30, 31, 37}) {
        CNum2 out;
        // Each requester type has its own field id for the cost, and all three get the same
        // amount.
        s->ProvideLinkedAmount(type, type == 30 ? 1500 : type == 31 ? 1350 : 1210, out);
        EXPECT_EQ(V(out), "5853.97") << type;
    }
    CNum2 a, b;
    s->ProvideLinkedAmountPair(47, 1120, a, b);
    EXPECT_EQ(V(a) + " " + V(b), "1030.88 3600.00");
    s->ProvideLinkedAmountPair(47, 1320, a, b);
    EXPECT_EQ(V(a) + " " + V(b), "1223.09 2000.00");
    CBlkString text;
    s->ProvideLinkedText(47, 1020, text);
    EXPECT_EQ(std::string(text), "P1 Tillbyggnad");

    // A typed row sum stays; the totals follow it.
    Type(*s, 1071, "900");
    // The row would give 10 x 100 = 1000, but the typed 900 is kept and the total becomes 30.88 +
    // 900 = 930.88.
    EXPECT_EQ(V(s->materialSum[1]), "900.00");
    EXPECT_EQ(V(s->materialTotal), "930.88");
}

TEST_F(AssetRowTest, ProjectCostingFeedsItsSchedules)
{
    RegisterAssetSchedules();
    auto* wip = CreateNew<CBlk038>(47, "038", "Pågående arbeten");
    auto* purchases = Create017();
    auto* project = CreateNew<CBlk009>(10, "009", "Projekt");
    // This project is linked while still empty and the other one below after typing, so both ways
    // must bring the figures across: by later changes and by the link itself.
    project->SetLink(47, wip->GetInstance());
    TypeProject(*project, &Type);
    EXPECT_EQ(F(*wip, 1020), "P1 Tillbyggnad");
    EXPECT_EQ(V(wip->totalSum), "5853.97");
    EXPECT_EQ(V(wip->totalAdvances), "2000.00");

    // Editing the project number changes no amount and gives the linked schedule the new text.
    Type(*project, 1000, "P2");
    EXPECT_EQ(F(*wip, 1020), "P2 Tillbyggnad");
    EXPECT_EQ(V(project->costTotal), "5853.97");

    auto* second = CreateNew<CBlk009>(10, "009", "Projekt");
    TypeProject(*second, &Type);
    second->SetLink(30, purchases->GetInstance());
    EXPECT_EQ(F(*purchases, 1100), "P1 Tillbyggnad");
    EXPECT_EQ(V(purchases->Page(0)->value[0]), "5853.97");
}

// ---- 017 ---------------------------------------------------------------------------------------

TEST_F(AssetRowTest, AcquisitionsCarryTheirTotalOverPagesInto016)
{
    CBlk016* fed = nullptr;
    CBlk017* s = TwoPage017(&fed);
    // Page 1 sums 24000 + 6000 = 30000. That total opens page 2 as a locked row, and 5000 more
    // makes 35000. Only the last page's total reaches 016, otherwise the carried amount would
    // count twice.
    EXPECT_EQ(V(s->Page(0)->total), "30000.00");
    EXPECT_EQ(F(*s, 101100), "TRANSPORTSUMMA");
    EXPECT_EQ(V(s->Page(1)->value[0]), "30000.00");
    for (int id : {101000, 101100, 101500})
        EXPECT_EQ(State(*s, id), 1) << id;
    EXPECT_EQ(V(s->Page(1)->total), "35000.00");
    // The caption of the total depends on the page: a page followed by another shows the carry
    // text, and the last one the final sum.
    EXPECT_EQ(F(*s, 15000), "TRANSPORTSUMMA");
    EXPECT_EQ(F(*s, 115000), "SUMMA");
    EXPECT_EQ(V(fed->purchases), "35000.00");
    EXPECT_EQ(V(s->Page(0)->quantity[0]), "2");

    // A change that keeps the carried total tells 016 nothing.
    Put016Purchases(*fed, "1");
    Type(*s, 1101, "Skrivare 2");
    EXPECT_EQ(V(fed->purchases), "1.00");
    Type(*s, 101502, "1");
    EXPECT_EQ(V(fed->purchases), "35001.00");
}

TEST_F(AssetRowTest, DatesOutsideTheYearWarnAndBecomeFindings)
{
    CBlk017* s = Create017();
    Type(*s, 1000, "2012-06-01");
    // An emptied date is accepted without a warning. Only a date that is present is held against
    // the fiscal year.
    Type(*s, 1400, "");
    EXPECT_EQ(Shown(), 0);
    // One day before the year starts. The box comes once, when the date is typed, and typing an
    // amount in the same row does not bring it back.
    Type(*s, 1401, "2011-12-31");
    ASSERT_EQ(Shown(), 1);
    EXPECT_EQ(std::string(boxes.LastText()), "Felaktigt datum.\n\nDatum ska ligga inom räkenskapsåret/perioden");
    Type(*s, 1501, "10");
    EXPECT_EQ(Shown(), 1);

    s->AddClosingChecks(nullptr);
    ASSERT_EQ(host.findings.size(), 1u);
    const ScheduleFinding& f = host.findings[0];
    EXPECT_EQ(std::string(f.reference), "Datumet 2011-12-31 måste ligga inom räkenskapsåret/perioden");
    // Only the text from the tab on is compared, so the part before it is left open.
    EXPECT_EQ(std::string(f.text).substr(std::string(f.text).find('\t')), "\tDatumet måste ligga inom räkenskapsåret/perioden");
    EXPECT_EQ(f.code, kCheckCodeSoldDate);
    EXPECT_EQ(f.group, -1);
    EXPECT_EQ(f.helpId, 61161u);
    EXPECT_EQ(f.field, 1401);
    EXPECT_EQ(f.scheduleType, 30);
    EXPECT_EQ(f.instance, s->GetInstance());
}

TEST_F(AssetRowTest, AcquisitionsImportFromTheRegister)
{
    CBlk017* s = Create017();
    CTestCreator creator(30, 1220);
    CImportValues asset = Asset(creator, "1001", "Dator");
    asset.m_texts[IMP_ACQUISITION_DATE] = "2012-03-15";
    asset.m_texts[IMP_ACQUISITION_PRICE] = "8250.25";
    asset.m_texts[IMP_VOUCHER_NUMBER] = "V45";
    CImportValues other = Asset(creator, "1002", "Bil");
    // The creator stands for account 1220, so this record does not match although it comes first
    // in the group. The matching one must still land in row 0, with row 1 left blank.
    other.m_accounts[IMP_ACC_ASSET].SetValue(1240);
    CImportGroupLists groups;
    groups.m_groups[IMPGROUP_ACQUISITIONS] = {&other, &asset};
    s->SetImported(true);
    int position = 0;
    s->ImportRows(creator, groups, position);
    // The position ends at -1 when no record is left to place.
    EXPECT_EQ(position, -1);
    EXPECT_EQ(F(*s, 1000), "2012-03-15");
    // The description is the asset number and the name with a space between them.
    EXPECT_EQ(F(*s, 1100), "1001 Dator");
    EXPECT_EQ(F(*s, 1200), "V45");
    EXPECT_EQ(V(s->Page(0)->value[0]), "8250.25");
    EXPECT_EQ(V(s->Page(0)->quantity[0]), "empty");
    EXPECT_EQ(F(*s, 1101), "");
    EXPECT_EQ(s->GetAccount(), 1220);
    EXPECT_EQ(State(*s, 16010), 0);
    EXPECT_EQ(F(*s, 16010), "Bilagan är uppdaterad från Tovra Dorrin");

    // Header fields never ask; a row cell asks, and "Avbryt" keeps the mark.
    for (int id : {10, 30, 60, 110})
        EXPECT_TRUE(s->CanModify(id, 0)) << id;
    EXPECT_EQ(Shown(), 0);
    // The queued button has to be in place before the call that opens the box. Button 2 refuses
    // the change and leaves the mark, button 1 allows it, removes the mark and hides the caption.
    boxes.QueueButton(2);
    EXPECT_FALSE(s->CanModify(1500, 0));
    EXPECT_TRUE(s->IsImported());
    EXPECT_EQ(Shown(), 1);

    // A page added to it is marked too and shows the caption.
    s->AddPage(false);
    EXPECT_TRUE(IsImportMarked(*s->Page(1)));
    EXPECT_EQ(State(*s, 116010), 0);

    boxes.QueueButton(1);
    EXPECT_TRUE(s->CanModify(1500, 0));
    EXPECT_FALSE(s->IsImported());
    EXPECT_EQ(State(*s, 16010), 3);
}

TEST_F(AssetRowTest, ImportRefusesADamagedGroupAndWritesNothing)
{
    for (int type : {30, 31}) {
        CAssetRowSchedule* s = type == 30 ? static_cast<CAssetRowSchedule*>(Create017()) : Create018();
        CTestCreator creator(type, 1220);
        CImportValues good = Asset(creator, "1", "Dator");
        good.m_texts[IMP_ACQUISITION_DATE] = "2012-03-15";
        good.m_texts[IMP_ACQUISITION_PRICE] = "100";
        CImportValues bad = good;
        // A price of 17 digits is refused, and with it the whole group: the good record before it
        // must not be written either.
        bad.m_texts[IMP_ACQUISITION_PRICE] = "12345678901234567";
        CImportGroupLists groups;
        groups.m_groups[IMPGROUP_ACQUISITIONS] = {&good, &bad};
        groups.m_groups[IMPGROUP_DISPOSALS] = {&good, &bad};
        // The count is taken in each round, since the boxes of the first type are still counted
        // when the second runs.
        const int before = Shown();
        int position = 0;
        s->ImportRows(creator, groups, position);
        EXPECT_EQ(position, -1) << type;
        EXPECT_EQ(Shown(), before + 1) << type;
        // Row 0 is still free, so the refusal left no reserved rows behind either.
        EXPECT_EQ(s->GetRowInfo().FirstFree(), 0) << type;
        EXPECT_EQ(F(*s, type == 30 ? 1100 : 1150), "") << type;
    }
}

TEST_F(AssetRowTest, ProjectRowsFollowTheirProject)
{
    CBlk017* s = Create017();
    Type(*s, 1100, "Typad");
    CProjectStandIn* project = LinkProject(s);
    // Row 0 holds typed text and is not free, so the project goes into row 1. The typed row has no
    // amount, which makes the page total equal to the project's.
    EXPECT_EQ(F(*s, 1101), "P1 Tillbyggnad");
    EXPECT_EQ(V(s->Page(0)->value[1]), "5853.97");
    EXPECT_EQ(V(s->Page(0)->total), "5853.97");

    // Removing the project empties exactly its row and frees it for the next import.
    GetScheduleCollection().RemoveBlock(10, project->GetInstance());
    EXPECT_EQ(F(*s, 1100), "Typad");
    EXPECT_EQ(F(*s, 1101), "");
    EXPECT_EQ(V(s->Page(0)->value[1]), "empty");
    EXPECT_EQ(V(s->Page(0)->total), "0.00");
    EXPECT_EQ(s->GetRowInfo().FirstFree(), 1);

    // A row inserted above a project's row moves its link with it (the window moves the cells).
    CProjectStandIn* second = LinkProject(s);
    // The row table finds a project by its type and unique id, not by its instance number.
    EXPECT_EQ(s->GetRowInfo().Find(10, second->GetUniqueId()), 1);
    // Tells the table that a row was inserted at 0. Only the link moves here, from row 1 to row 2,
    // and the next notification must write to the new row.
    s->OnRowTableChanged(0, false);
    EXPECT_EQ(s->GetRowInfo().Find(10, second->GetUniqueId()), 2);
    second->amount = CNum2(100.0);
    second->NotifyLinkedBlock();
    EXPECT_EQ(V(s->Page(0)->value[2]), "100.00");
}

TEST_F(AssetRowTest, AFullRowTableRefusesAProject)
{
    CBlk018* s = Create018();
    for (int r = 0; r < k018Rows; ++r)
        s->GetRowInfo().MarkReserved(r);
    auto* project = CreateNew<CProjectStandIn>(10, "009", "Projekt");
    EXPECT_FALSE(s->AcceptLink(10, project->GetInstance(), project->GetUniqueId()));
    // A refused link leaves the project without a target, not half connected.
    project->SetLink(31, s->GetInstance());
    EXPECT_EQ(project->GetLinkedBlock(), nullptr);
}

// ---- 018 ---------------------------------------------------------------------------------------

TEST_F(AssetRowTest, DisposalsGiveGainLossAnd016TheirSplit)
{
    CBlk016* fed = nullptr;
    CBlk018* s = Example018(&fed);
    CBlk018Variabler& p = *s->Page(0);
    // The result is taken on the totals: 130000 - 85000 = 45000 of book value against 50000 of
    // sales gives a gain of 5000. The loss is then empty, not zero.
    EXPECT_EQ((std::vector<std::string>{V(p.totalValue), V(p.totalDepreciation), V(p.totalSale), V(p.gain),
                                        V(p.loss)}),
              (std::vector<std::string>{"130000.00", "85000.00", "50000.00", "5000.00", "empty"}));
    EXPECT_EQ((std::vector<std::string>{V(fed->soldValue), V(fed->scrappedValue), V(fed->soldDepreciation),
                                        V(fed->scrappedDepreciation)}),
              (std::vector<std::string>{"100000.00", "30000.00", "60000.00", "25000.00"}));
    LedgerDifferences records;
    EXPECT_EQ(s->CompareWithLedger(records), 3);
    // Whole postings are proposed here, not differences against the balances as in 016 and 038.
    // 7973 has no entry because there is no loss.
    EXPECT_EQ(Records(records),
              (std::vector<std::string>{"1220 130000.00 2", "1229 85000.00 1", "3973 5000.00 2"}));
    EXPECT_EQ(V(s->GetTotal(0)), "130000.00");

    // A sale price that makes B a sale reaches 016 although the totals stay.
    Type(*s, 1551, "10000");
    EXPECT_EQ(V(p.totalSale), "60000.00");
    EXPECT_EQ(V(p.gain), "15000.00");
    EXPECT_EQ((std::vector<std::string>{V(fed->soldValue), V(fed->scrappedValue), V(fed->soldDepreciation),
                                        V(fed->scrappedDepreciation)}),
              (std::vector<std::string>{"130000.00", "0.00", "85000.00", "0.00"}));

    // A sale price equal to the book value is a loss of 0 and no posting.
    Type(*s, 1551, "5000");
    // Sales of 40000 + 5000 equal the book value of 45000. Zero counts as a loss and not as a
    // gain, but gives no entry, which leaves the two for 1220 and 1229.
    Type(*s, 1550, "40000");
    EXPECT_EQ(V(p.loss), "0.00");
    EXPECT_EQ(V(p.gain), "empty");
    records.clear();
    EXPECT_EQ(s->CompareWithLedger(records), 2);

    // Without an account no entry is proposed, and every page reports it.
    Type(*s, 1040, "");
    records.clear();
    EXPECT_EQ(s->CompareWithLedger(records), 0);
    s->AddPage(false);
    host.calls.clear();
    s->AddClosingChecks(nullptr);
    // An account left blank is reported as 0. The second page repeats the four checks with its own
    // ids, 100000 higher.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"missing 1220 1000", "missing 1229 1010", "missing 3973 1030",
                                                    "missing 0 1040", "missing 1220 101000",
                                                    "missing 1229 101010", "missing 3973 101030",
                                                    "missing 0 101040"}));
}

TEST_F(AssetRowTest, DisposalsOverTwoPages)
{
    CBlk018* s = Example018();
    s->SetImported(true);
    s->AddPage(false);
    CBlk018Variabler& second = *s->Page(1);
    EXPECT_EQ(F(*s, 101150), "TRANSPORTSUMMA");
    EXPECT_EQ((std::vector<std::string>{V(second.value[0]), V(second.depreciation[0]), V(second.salePrice[0])}),
              (std::vector<std::string>{"130000.00", "85000.00", "50000.00"}));
    // The new page takes over the four accounts, and they are locked there because page 1 decides
    // them.
    EXPECT_EQ((std::vector<int>{second.assetAccount.GetValue(), second.accumulatedAccount.GetValue(),
                                second.gainAccount.GetValue(), second.lossAccount.GetValue()}),
              (std::vector<int>{1220, 1229, 3973, 7973}));
    for (int id : {101000, 101010, 101030, 101040, 101350})
        EXPECT_EQ(State(*s, id), 1) << id;
    // The page added to an imported 018 carries no mark.
    EXPECT_FALSE(IsImportMarked(second));
    EXPECT_EQ(State(*s, 116010), 3);

    // The schedule is still marked as imported, and a change to such a schedule can ask first, so
    // an answer is ready.
    boxes.QueueButton(1);
    Type(*s, 101351, "10000");
    EXPECT_EQ(V(second.totalValue), "140000.00");
    // The book value is now 140000 - 85000 = 55000 against sales of 50000. The loss of 5000 is
    // that of the whole schedule, so page 1 shows it too and its earlier gain is emptied.
    EXPECT_EQ(V(second.loss), "5000.00");
    EXPECT_EQ(V(s->Page(0)->loss), "5000.00");
    EXPECT_EQ(V(s->Page(0)->gain), "empty");
    EXPECT_EQ(V(s->GetTotal(0)), "140000.00");

    // The accounts typed on page 1 follow to page 2.
    Type(*s, 1030, "1240");
    EXPECT_EQ(second.gainAccount.GetValue(), 1240);
}

TEST_F(AssetRowTest, DisposalsImportFromTheRegister)
{
    CBlk018* s = Create018();
    CTestCreator creator(31, 1220);
    CImportValues asset = Asset(creator, "20", "Bil");
    asset.m_texts[IMP_DISPOSAL_DATE] = "2012-05-31";
    asset.m_texts[IMP_ACQUISITION_DATE] = "2009-01-10";
    asset.m_texts[IMP_ACQUISITION_PRICE] = "200000";
    asset.m_texts[IMP_YEAR_DEPRECIATION] = "8000";
    asset.m_texts[IMP_OPENING_DECREASE] = "120000";
    asset.m_texts[IMP_SALE_PRICE] = "90000";
    CImportGroupLists groups;
    groups.m_groups[IMPGROUP_DISPOSALS] = {&asset};
    s->SetImported(true);
    int position = 0;
    s->ImportRows(creator, groups, position);
    EXPECT_EQ(position, -1);
    CBlk018Variabler& p = *s->Page(0);
    EXPECT_EQ((std::vector<std::string>{F(*s, 1050), F(*s, 1250), F(*s, 1150)}),
              (std::vector<std::string>{"2012-05-31", "2009-01-10", "20 Bil"}));
    // Depreciation is the opening decrease plus that of the year, 120000 + 8000 = 128000. The gain
    // is 90000 - (200000 - 128000) = 18000.
    EXPECT_EQ((std::vector<std::string>{V(p.value[0]), V(p.depreciation[0]), V(p.salePrice[0]), V(p.gain)}),
              (std::vector<std::string>{"200000.00", "128000.00", "90000.00", "18000.00"}));
    EXPECT_EQ((std::vector<int>{p.assetAccount.GetValue(), p.accumulatedAccount.GetValue(), p.gainAccount.GetValue(),
                                p.lossAccount.GetValue()}),
              (std::vector<int>{1220, 1229, 3973, 7973}));
    EXPECT_EQ(F(*s, 16010), "Bilagan är uppdaterad från Tovra Dorrin");
}

TEST_F(AssetRowTest, ProjectGivesADisposalRow)
{
    CBlk018* s = Create018();
    CProjectStandIn* project = LinkProject(s);
    EXPECT_EQ(F(*s, 1150), "P1 Tillbyggnad");
    EXPECT_EQ(V(s->Page(0)->value[0]), "5853.97");
    GetScheduleCollection().RemoveBlock(10, project->GetInstance());
    EXPECT_EQ(V(s->Page(0)->value[0]), "empty");
    // The row becomes empty but the total becomes 0.00, since totals are calculated even with no
    // rows filled.
    EXPECT_EQ(V(s->Page(0)->totalValue), "0.00");
}

// ---- 038 ---------------------------------------------------------------------------------------

TEST_F(AssetRowTest, WorkInProgressTakesItsProjectRows)
{
    auto* s = CreateNew<CBlk038>(47, "038", "Pågående arbeten");
    CProjectStandIn* project = LinkProject(s);
    // Row 1 is typed by hand beside the project's row 0, so that locked and open cells can be
    // compared.
    Type(*s, 1121, "1000");
    const auto row = [&](int r) {
        const size_t i = static_cast<size_t>(r);
        return std::vector<std::string>{F(*s, 1020 + r), V(s->material[i]), V(s->work[i]), V(s->indirect[i]),
                                        V(s->sum[i]), V(s->advances[i])};
    };
    EXPECT_EQ(row(0), (std::vector<std::string>{"P1 Tillbyggnad", "1030.88", "3600.00", "1223.09", "5853.97",
                                                "2000.00"}));
    // The project owns all five amounts of its row, so they are read-only, while the same columns
    // one row down stay editable.
    for (int column : {1120, 1220, 1320, 1420, 1520}) {
        EXPECT_EQ(State(*s, column), 1) << column;
        EXPECT_EQ(State(*s, column + 1), 0) << column;
    }
    EXPECT_EQ(V(s->sum[1]), "1000.00");
    Type(*s, 1421, "5");
    // The row sum is calculated here and replaces what is typed, unlike the material row sums of
    // 009, where a typed value stays.
    EXPECT_EQ(V(s->sum[1]), "1000.00");
    EXPECT_EQ((std::vector<std::string>{V(s->totalMaterial), V(s->totalWork), V(s->totalIndirect), V(s->totalSum),
                                        V(s->totalAdvances)}),
              (std::vector<std::string>{"2030.88", "3600.00", "1223.09", "6853.97", "2000.00"}));

    // The ledger: in line, then the advances and the work in progress off.
    Type(*s, 1000, "1470");
    Type(*s, 1010, "2420");
    LedgerDifferences records;
    EXPECT_EQ(s->CompareWithLedger(records), 0);
    SetBalance(2420, -2500.00);
    EXPECT_EQ(s->CompareWithLedger(records), 1);
    // The difference is the schedule's figure less the balance: -2000 + 2500 = 500 here, and below
    // 6853.97 - 7000 = -146.03.
    EXPECT_EQ(Records(records), (std::vector<std::string>{"2420 500.00 1"}));
    SetBalance(2420, -2000.00);
    SetBalance(1470, 7000.00);
    records.clear();
    EXPECT_EQ(s->CompareWithLedger(records), 1);
    EXPECT_EQ(Records(records), (std::vector<std::string>{"1470 -146.03 2"}));

    // Removing the project empties its row and its locks.
    GetScheduleCollection().RemoveBlock(10, project->GetInstance());
    EXPECT_EQ(row(0), (std::vector<std::string>{"", "empty", "empty", "empty", "empty", "empty"}));
    // The locks go with the project, or the emptied row could not be used for typing again.
    for (int column : {1120, 1220, 1320, 1420, 1520})
        EXPECT_EQ(State(*s, column), 0) << column;
    EXPECT_EQ(V(s->totalSum), "1000.00");
    EXPECT_EQ(V(s->totalAdvances), "0.00");
}

TEST_F(AssetRowTest, WorkInProgressRefusesA34thProjectAndChecksItsAccounts)
{
    auto* s = CreateNew<CBlk038>(47, "038", "Pågående arbeten");
    Type(*s, 1020, "Typad");
    // The typed row counts as taken, so one project fewer than there are rows fills the table and
    // the next one is refused.
    for (int r = 1; r < k038Rows; ++r)
        LinkProject(s);
    CProjectStandIn* last = LinkProject(s);
    EXPECT_EQ(last->GetLinkedBlock(), nullptr);
    EXPECT_EQ(F(*s, 1020), "Typad");
    EXPECT_EQ(F(*s, 1020 + k038Rows - 1), "P1 Tillbyggnad");

    Type(*s, 1000, "1470");
    host.calls.clear();
    s->AddClosingChecks(nullptr);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"missing 1470 1000", "missing 0 1010"}));
}

// ---- storage and layouts -------------------------------------------------------------------------

TEST_F(AssetRowTest, ClosingRoundTripKeepsTheBytesAndTheLinks)
{
    CBlk017* s17 = TwoPage017();
    // Rows 0 and 1 are filled on page 1, so the project takes row 2, the row looked for after
    // loading.
    LinkProject(s17);
    Example018();
    const std::vector<uint8_t> first = SaveScheduleSection(GetScheduleCollection());
    // Destroys the schedules, so the pointers from before must not be used again. The blocks are
    // fetched anew from the collection below.
    GetScheduleCollection().RemoveAll();
    ASSERT_TRUE(LoadScheduleSection(GetScheduleCollection(), first));
    auto* s = dynamic_cast<CBlk017*>(GetScheduleCollection().GetBlockInstance(30, 0));
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetPageCount(), 2);
    EXPECT_EQ(s->GetRowInfo().GetCount(), 2 * k017Rows);
    EXPECT_EQ(s->GetRowInfo().Find(10, GetScheduleCollection().GetBlockInstance(10, 0)->GetUniqueId()), 2);
    auto* d = dynamic_cast<CBlk018*>(GetScheduleCollection().GetBlockInstance(31, 0));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Page(0)->gainAccount.GetValue(), 3973);
    // Saving what was loaded must give the same bytes, which also covers fields that are not
    // compared one by one.
    EXPECT_EQ(SaveScheduleSection(GetScheduleCollection()), first);
}

TEST_F(AssetRowTest, ReopenedProjectStillReachesItsRow)
{
    // The real 009 is needed, since the last step types into the project and relies on its own
    // calculation to reach 038.
    RegisterAssetSchedules();
    auto* wip = CreateNew<CBlk038>(47, "038", "Pågående arbeten");
    Type(*wip, 1020, "Typad");
    CBlk009* project = TypeProject(*CreateNew<CBlk009>(10, "009", "Projekt"), &Type);
    project->SetLink(47, wip->GetInstance());
    ASSERT_EQ(F(*wip, 1021), "P1 Tillbyggnad");
    const std::vector<uint8_t> first = SaveScheduleSection(GetScheduleCollection());
    GetScheduleCollection().RemoveAll();
    ASSERT_TRUE(LoadScheduleSection(GetScheduleCollection(), first));
    // Compared before anything is typed, because the edit below would change the bytes.
    EXPECT_EQ(SaveScheduleSection(GetScheduleCollection()), first);
    auto* w = dynamic_cast<CBlk038*>(GetScheduleCollection().GetBlockInstance(47, 0));
    auto* p = dynamic_cast<CBlk009*>(GetScheduleCollection().GetBlockInstance(10, 0));
    ASSERT_NE(w, nullptr);
    ASSERT_NE(p, nullptr);
    // The lock on the project's row is there straight after loading, without a new notification.
    EXPECT_EQ(State(*w, 1121), 1);
    Type(*p, 1290, "500");
    // The edit must find row 1 through the link restored from the saved bytes. The typed row 0
    // stays as it was.
    EXPECT_EQ(V(w->advances[1]), "500.00");
    EXPECT_EQ(F(*w, 1020), "Typad");
}

TEST_F(AssetRowTest, LayoutsHaveOneCellPerShownField)
{
    RegisterAssetSchedules();
    for (int type : {30, 31, 47, 10}) {
        CBlkData2* s = type == 30   ? static_cast<CBlkData2*>(Create017())
                       : type == 31 ? static_cast<CBlkData2*>(Create018())
                       : type == 47 ? static_cast<CBlkData2*>(CreateNew<CBlk038>(47, "038", "Pågående arbeten"))
                                    : CreateNew<CBlk009>(10, "009", "Projekt");
        // Field 16000 has no cell in any of the four schedules, and 018 also hides 1020.
        ExpectOneCellPerShownField(*s, type == 31 ? std::set<int>{16000, 1020} : std::set<int>{16000});
    }
    DrawLayoutPage(*TwoPage017(), 1, "schedule-017-page2.png");
    DrawLayoutPage(*Example018(), 0, "schedule-018-page.png");
    auto* wip = CreateNew<CBlk038>(47, "038", "Pågående arbeten");
    CBlk009* project = TypeProject(*CreateNew<CBlk009>(10, "009", "Projekt"), &Type);
    // Linked before drawing, so that the picture of 038 has a filled project row.
    project->SetLink(47, wip->GetInstance());
    DrawLayoutPage(*wip, 0, "schedule-038-page.png");
    DrawLayoutPage(*project, 0, "schedule-009-page.png");
}

} // namespace
