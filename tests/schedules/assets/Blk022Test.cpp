/*
 * Checks a schedule that depreciates assets row by row over one or more pages. Tests type into
 * fields whose id is a column base plus the row, with 100000 added for page 2, and read the page
 * objects back as text. A row's depreciation follows from its date, amounts, period and the fiscal
 * year in force, and the totals of page 1 are carried to row 0 of page 2. The schedule code picks
 * a variant, which decides the reporting codes and whether imported rows are taken. Other tests
 * cover the ledger comparison, the stored bytes and the layout.
 */
#include "AssetTestSupport.h"

#include "../framework/LayoutPicture.h"

#include "data/ClosingFileValues.h"
#include "schedules/assets/Blk022.h"
#include "schedules/framework/MemoryFile.h"

#include <set>
#include <vector>

namespace {

class Blk022Test : public AssetTest
{
protected:
    // The number 35 is the same for all variants; the code text alone selects one.
    CBlk022* CreateSchedule(const char* code = "022") { return CreateNew<CBlk022>(35, code); }

    // Rows 0 to 26 of page 1 acquired 2011-01-01 at 10 000 with 20 % a year; page 2 added, its
    // row 1 acquired 2012-10-01 at 50 000 with 5 000 depreciated before the year.
    CBlk022* TwoPageExample()
    {
        CBlk022* s = CreateSchedule();
        // Only date, value and period are typed; the depreciable amount then follows the value.
        for (int r = 0; r < k022Rows; ++r) {
            Type(*s, 1050 + r, "2011-01-01");
            Type(*s, 1150 + r, "10000");
            Type(*s, 1280 + r, "20");
        }
        // Page 2 must exist before its fields can be filled. Typing starts at its row 1, since row
        // 0 holds the sum carried from page 1.
        EXPECT_TRUE(s->AddPage(true));
        Type(*s, 101051, "2012-10-01");
        Type(*s, 101151, "50000");
        Type(*s, 101351, "5000");
        Type(*s, 101281, "20");
        return s;
    }
    static std::vector<std::string> Totals(CBlk022Variabler& p)
    {
        return {V(p.totalValue), V(p.totalDepreciable), V(p.totalBefore),
                V(p.totalYear),  V(p.totalThrough),     V(p.totalBook)};
    }
    // The order is acquisition value, depreciable amount, period, depreciation before the year, in
    // the year and accumulated, and book value. Totals keeps the same order without the period.
    static std::vector<std::string> Row(CBlk022Variabler& p, int r)
    {
        const size_t i = static_cast<size_t>(r);
        return {V(p.value[i]), V(p.depreciable[i]), V(p.period[i]), V(p.before[i]),
                V(p.year[i]),  V(p.through[i]),     V(p.book[i])};
    }
};

// Upper and lower case count alike, so "022.c" becomes 022.C. A missing or unknown letter, as in
// "022" and "022.x", falls back to 022.D.
TEST_F(Blk022Test, VariantTypeCodeAndHelpFollowTheNodeCode)
{
    struct Case
    {
        const char* code;
        int variant;
        const char* typeCode;
        int helpNumber;
    };
    for (const Case& c : {Case{"022.c", VARIANT_022_C, "022.C", 3}, Case{"022", VARIANT_022_D, "022.D", 4},
                          Case{"022.x", VARIANT_022_D, "022.D", 4}, Case{"022.A", VARIANT_022_A, "022.A", 1},
                          Case{"022.F", VARIANT_022_F, "022.F", 6}}) {
        CBlk022* s = CreateSchedule(c.code);
        ASSERT_NE(s, nullptr) << c.code;
        EXPECT_EQ(s->GetVariant(), c.variant) << c.code;
        CString typeCode;
        s->GetTypeCode(typeCode);
        EXPECT_EQ(std::string(typeCode), c.typeCode) << c.code;
        CRecordingDocument document;
        s->SetDocument(&document);
        // The help id joins schedule number and variant: for 022.C it is 35 × 65536 + 300 =
        // 2294060.
        EXPECT_EQ(s->GetFieldHelpId(1150), 35 * 65536 + 100 * c.helpNumber) << c.code;
        // The document lives only for this round of the loop, so the schedule must let go of it
        // before it is destroyed.
        s->SetDocument(nullptr);
    }
    EXPECT_NE(dynamic_cast<CBlk022*>(CreateScheduleObject(35).get()), nullptr);
}

TEST_F(Blk022Test, NewScheduleHasOnePageWithPercentPerYear)
{
    CBlk022* s = CreateSchedule();
    ASSERT_EQ(s->GetPageCount(), 1);
    CBlk022Variabler& p = *s->Page(0);
    EXPECT_TRUE(p.unitPercent.IsSet());
    EXPECT_FALSE(p.unitYears.IsSet());
    EXPECT_FALSE(p.unitMonths.IsSet());
    EXPECT_FALSE(p.unlock.IsSet());
    EXPECT_EQ((std::vector<std::string>{F(*s, 1047), F(*s, 2000), F(*s, 2002), F(*s, 2004)}),
              (std::vector<std::string>{"", "Avskr.", "% per", "år"}));
    EXPECT_EQ(State(*s, 16010), 3);
    EXPECT_EQ(State(*s, 1037), 0);
    EXPECT_EQ(F(*s, 1037), "Lås upp alla fält");
    // No year is set in this test, so the fixture's own year applies: 2012, a leap year.
    EXPECT_EQ(s->GetFiscalYearDays().GetValue(), 366);
    // State 1 is seen here on the amounts the schedule computes, state 0 on those open for typing.
    // 1476 and 1676 belong to row 26, the last one.
    for (int id : {1450, 1550, 1650, 1476, 1676})
        EXPECT_EQ(State(*s, id), 1) << id;
    EXPECT_EQ(State(*s, 1150), 0);
}

// Row 1 of page 2 was acquired on 1 October: 50000 × 20 % × 92 / 366 days is 2513.66, kept as
// 2513. With 5000 from before, 7513 is accumulated and 42487 is left. Page 1 sums 27 rows of 2000
// to 54000, and page 2 adds its own 2513 to reach 56513.
TEST_F(Blk022Test, TwoPagesCarryTheirTotals)
{
    CBlk022* s = TwoPageExample();
    ASSERT_EQ(s->GetPageCount(), 2);
    CBlk022Variabler& p1 = *s->Page(0);
    CBlk022Variabler& p2 = *s->Page(1);
    for (int r = 0; r < k022Rows; ++r)
        EXPECT_EQ(Row(p1, r), (std::vector<std::string>{"10000", "10000", "20.00", "empty", "2000", "2000", "8000"}))
            << r;
    EXPECT_EQ(Totals(p1), (std::vector<std::string>{"270000", "270000", "0", "54000", "54000", "216000"}));
    EXPECT_EQ(F(*s, 101080), "TRANSPORTSUMMA");
    EXPECT_EQ(Row(p2, 0), (std::vector<std::string>{"270000", "270000", "empty", "0", "54000", "54000", "216000"}));
    for (int id : {101050, 101150, 101450, 101650, 101025, 101035, 101036})
        EXPECT_EQ(State(*s, id), 1) << id;
    EXPECT_EQ(Row(p2, 1), (std::vector<std::string>{"50000", "50000", "20.00", "5000", "2513", "7513", "42487"}));
    EXPECT_EQ(Totals(p2), (std::vector<std::string>{"320000", "320000", "5000", "56513", "61513", "258487"}));
    // The label depends on the position: a page with another after it shows a sum carried forward,
    // the last page the final sum.
    EXPECT_EQ(F(*s, 15001), "TRANSPORTSUMMA");
    EXPECT_EQ(F(*s, 115001), "SUMMA");
    // The grid's range grows with the pages: 101676 is 100000 for page 2, plus 1650, plus row 26.
    EXPECT_EQ(s->GetGridDescriptor()[0].lastId, 101676);

    // The account is entered on page 1 and copied to page 2, where its field stays in state 1.
    Type(*s, 1025, "1220");
    EXPECT_EQ(V(CNum0(p2.assetAccount.GetValue())), "1220");
    EXPECT_EQ(State(*s, 101025), 1);
}

// The steps build on each other. A unit applies to both pages and changes how an already typed
// period is read, so after a switch the row needs a fitting period before its amount is compared.
TEST_F(Blk022Test, RowRules)
{
    CBlk022* s = TwoPageExample();
    CBlk022Variabler& p2 = *s->Page(1);
    // The same depreciation by years and by months.
    Type(*s, 1035, "J");
    EXPECT_FALSE(s->Page(0)->unitPercent.IsSet());
    // 5 years and, further down, 60 months both equal 20 % a year, so the amount stays 2513.
    Type(*s, 101281, "5");
    EXPECT_EQ(V(p2.year[1]), "2513");
    // The units exclude one another: checking months clears years.
    Type(*s, 15000, "J");
    EXPECT_FALSE(s->Page(0)->unitYears.IsSet());
    EXPECT_EQ((std::vector<std::string>{F(*s, 101047), F(*s, 102000), F(*s, 102002), F(*s, 102004)}),
              (std::vector<std::string>{"", "Nyttj.", "period", "mån."}));
    Type(*s, 101281, "60");
    EXPECT_EQ(V(p2.year[1]), "2513");
    // Clearing every unit box checks "% per år" again.
    Type(*s, 15000, "N");
    EXPECT_TRUE(s->Page(0)->unitPercent.IsSet());
    EXPECT_TRUE(p2.unitPercent.IsSet());
    // Acquired after the year: nothing this year.
    Type(*s, 101281, "20");
    Type(*s, 101051, "2013-01-15");
    EXPECT_EQ(V(p2.year[1]), "0");
    // The depreciable amount never exceeds the acquisition value.
    Type(*s, 101250 + 2, "60000");
    Type(*s, 101150 + 2, "50000");
    EXPECT_EQ(V(p2.depreciable[2]), "50000");
    Type(*s, 101250 + 2, "60000");
    EXPECT_EQ(V(p2.depreciable[2]), "50000");
    // The accumulated depreciation never exceeds the depreciable amount; the book value never
    // falls below the part that is not depreciable.
    Type(*s, 101053, "2011-01-01");
    Type(*s, 101153, "120000");
    Type(*s, 101253, "100000");
    Type(*s, 101353, "90000");
    Type(*s, 101283, "20");
    // 20 % of 100000 would be 20000, but only 100000 - 90000 = 10000 is left to depreciate. The
    // book value stops at 120000 - 100000 = 20000.
    EXPECT_EQ(V(p2.year[3]), "10000");
    EXPECT_EQ(V(p2.through[3]), "100000");
    EXPECT_EQ(V(p2.book[3]), "20000");
}

TEST_F(Blk022Test, UnlockBoxKeepsTypedDepreciationUntilUnchecked)
{
    CBlk022* s = TwoPageExample();
    CBlk022Variabler& p1 = *s->Page(0);
    // The box on page 1 opens the depreciation fields of both pages.
    Type(*s, 1036, "J");
    EXPECT_EQ(State(*s, 1450), 0);
    EXPECT_EQ(State(*s, 101451), 0);
    Type(*s, 1450, "1234");
    EXPECT_EQ(V(p1.year[0]), "1234");
    // The accumulated amount does not follow the typed 1234; it keeps the 2000 computed before.
    EXPECT_EQ(V(p1.through[0]), "2000");
    // Unchecking computes the row again, so the typed amount is lost.
    Type(*s, 1036, "N");
    EXPECT_EQ(V(p1.year[0]), "2000");
    EXPECT_EQ(State(*s, 1450), 1);
}

// From 2012-07-01 to the end of 2012 are 184 days: 20000 × 184 / 366 = 10054.6, kept as 10054 in
// all three units. Without a date the whole year counts. The long year has 546 days and the asset
// is older than the year: 20000 × 546 / 365 = 29917.8, kept as 29917.
TEST_F(Blk022Test, DepreciationByTheDaysOfTheYear)
{
    struct Case
    {
        CPDate start, end;
        const char* acquired;
        const char* unit;
        const char* period;
        const char* expected;
    };
    for (const Case& c : {
             Case{CPDate(2012, 1, 1), CPDate(2012, 12, 31), "2012-07-01", "1045", "20", "10054"},
             Case{CPDate(2012, 1, 1), CPDate(2012, 12, 31), "2012-07-01", "1035", "5", "10054"},
             Case{CPDate(2012, 1, 1), CPDate(2012, 12, 31), "2012-07-01", "15000", "60", "10054"},
             Case{CPDate(2012, 1, 1), CPDate(2012, 12, 31), "", "1045", "20", "20000"},
             Case{CPDate(2013, 1, 1), CPDate(2014, 6, 30), "2012-05-01", "1045", "20", "29917"},
         }) {
        // The year comes before the schedule is created and filled, so that the amounts of this
        // round are computed for it.
        SetFiscalYear(c.start, c.end);
        CBlk022* s = CreateSchedule();
        Type(*s, std::atoi(c.unit), "J");
        if (*c.acquired)
            Type(*s, 1050, c.acquired);
        Type(*s, 1150, "100000");
        Type(*s, 1280, c.period);
        EXPECT_EQ(V(s->Page(0)->year[0]), c.expected) << c.acquired << " " << c.unit;
        // Collection and tree are both emptied so that the next round starts without this
        // schedule; s must not be used after this.
        GetScheduleCollection().RemoveAll();
        GetScheduleTree().DeleteAll();
    }
}

TEST_F(Blk022Test, LedgerComparisonAndClosingChecks)
{
    CBlk022* s = TwoPageExample();
    Type(*s, 1025, "1220");
    Type(*s, 1030, "1229");
    LedgerDifferences records;
    EXPECT_EQ(s->CompareWithLedger(records), 0);
    host.calls.clear();
    s->AddClosingChecks(nullptr);
    // An account that is not filled in is reported as number 0 together with its field, here 1040.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"missing 1220 1025", "missing 1229 1030", "missing 0 1040"}));

    Type(*s, 1040, "7832");
    EXPECT_EQ(s->CompareWithLedger(records), 0);
    EXPECT_TRUE(records.empty());
    // Accumulated depreciation is a credit: -61513 in the schedule against -60000 in the ledger
    // gives the difference -1513. With such a difference AddClosingChecks also adds "balance".
    SetBalance(1229, -60000.00);
    EXPECT_EQ(s->CompareWithLedger(records), 1);
    EXPECT_EQ(Records(records), (std::vector<std::string>{"1229 -1513.00 2"}));
    host.calls.clear();
    s->AddClosingChecks(nullptr);
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"missing 1220 1025", "missing 1229 1030", "missing 7832 1040", "balance"}));

    CNum2 amount;
    // The linked amounts are the totals of the last page, so they include what was carried from
    // page 1.
    s->ProvideLinkedAmount(29, 1060, amount);
    EXPECT_EQ(V(amount), "5000.00");
    s->ProvideLinkedAmount(29, 1100, amount);
    EXPECT_EQ(V(amount), "56513.00");
    s->ProvideLinkedAmount(29, 1234, amount);
    EXPECT_EQ(V(amount), "empty");
    // The preset 7 tells two cases apart: an unknown field asked for with 29 clears the amount,
    // while a request with 58 leaves it untouched.
    amount = CNum2(7.0);
    s->ProvideLinkedAmount(58, 1060, amount);
    EXPECT_EQ(V(amount), "7.00");
}

TEST_F(Blk022Test, SruValuesByVariant)
{
    CBlk022* s = TwoPageExample();
    struct Case
    {
        int variant;
        int count;
        std::vector<std::string> codes;
    };
    for (const Case& c : {Case{VARIANT_022_D, 2, {"720", "721"}}, Case{VARIANT_022_E, 2, {"740", "741"}},
                          Case{VARIANT_022_F, 2, {"740", "741"}}, Case{VARIANT_022_A, 0, {}}}) {
        s->SetVariant(c.variant);
        // count and codes start with values that must disappear, so variant A shows that both are
        // reset even when there is nothing to report.
        int count = -1;
        std::vector<CString> codes{"x"};
        CNum6 amounts[20];
        s->GetSruValues(count, codes, amounts);
        EXPECT_EQ(count, c.count) << c.variant;
        std::vector<std::string> got(codes.begin(), codes.end());
        EXPECT_EQ(got, c.codes) << c.variant;
        if (c.count == 2) {
            // Together the two amounts are 320000, the total of page 2, so the 270000 carried
            // there is not counted twice.
            EXPECT_EQ(V(amounts[0]), "270000.000000");
            EXPECT_EQ(V(amounts[1]), "50000.000000");
        }
    }
}

// Two records of the 022.C group, one active and one disposed of.
struct ImportFixture
{
    // Each record points to creator, and the group list points to first and second, all members of
    // this object. A copied fixture would still point into the old one, so it has to stay where it
    // was made.
    ImportFixture() : creator(35, 1220)
    {
        first = Record("10", "Hyresmaskin", "2011-03-01", "80000", "AKTIV", "80000.75", "0", "5000", "16000", "16000",
                       "48000");
        second = Record("11", "Lyft", "2011-06-01", "40000", "AVYTTRAD", "40000", "0", "0", "4000", "8000", "28000");
        groups.m_groups[IMPGROUP_022C] = {&first, &second};
    }
    CImportValues Record(const char* number, const char* name, const char* date, const char* price, const char* status,
                         const char* openingBase, const char* yearBase, const char* writtenDown,
                         const char* openingDecrease, const char* yearDepreciation, const char* residual)
    {
        CImportValues v;
        v.m_creator = &creator;
        v.m_texts[IMP_ASSET_NUMBER] = number;
        v.m_texts[IMP_NAME] = name;
        v.m_texts[IMP_ACQUISITION_DATE] = date;
        v.m_texts[IMP_ACQUISITION_PRICE] = price;
        v.m_texts[IMP_LIFE_MONTHS] = "60";
        v.m_texts[IMP_STATUS] = status;
        v.m_texts[IMP_OPENING_BASE] = openingBase;
        v.m_texts[IMP_YEAR_BASE] = yearBase;
        v.m_texts[IMP_WRITTEN_DOWN] = writtenDown;
        v.m_texts[IMP_OPENING_DECREASE] = openingDecrease;
        v.m_texts[IMP_YEAR_DEPRECIATION] = yearDepreciation;
        v.m_texts[IMP_RESIDUAL_VALUE] = residual;
        v.m_texts[IMP_SCHEDULE_CODE] = "022.C";
        v.m_accounts[IMP_ACC_ASSET].SetValue(1220);
        v.m_accounts[IMP_ACC_VALUE_DECREASE].SetValue(1229);
        v.m_accounts[IMP_ACC_DEPRECIATION].SetValue(7832);
        return v;
    }
    CTestCreator creator;
    CImportValues first, second;
    CImportGroupLists groups;
};

TEST_F(Blk022Test, ImportOfVariantC)
{
    CBlk022* s = CreateSchedule("022.C");
    ImportFixture fixture;
    s->SetImported(true);
    int position = 0;
    s->ImportRows(fixture.creator, fixture.groups, position);
    // A refused import also ends with -1, so this value alone does not tell that rows were
    // written.
    EXPECT_EQ(position, -1);
    CBlk022Variabler& p = *s->Page(0);
    EXPECT_EQ(F(*s, 1050), "2011-03-01");
    EXPECT_EQ(F(*s, 1080), "10 Hyresmaskin");
    // 5000 written down leaves 75000 of 80000 as the depreciable amount, and 16000 + 16000 = 32000
    // is accumulated.
    EXPECT_EQ(Row(p, 0), (std::vector<std::string>{"80000", "75000", "60.00", "16000", "16000", "32000", "48000"}));
    EXPECT_EQ(F(*s, 1081), "11 Lyft");
    // For an asset disposed of, the value, the earlier and accumulated depreciation and the book
    // value stay empty although the record has texts for them. The depreciable amount, the period
    // and the year's 8000 come through.
    EXPECT_EQ(Row(p, 1), (std::vector<std::string>{"empty", "40000", "60.00", "empty", "8000", "empty", "empty"}));
    // The life of 60 in the records is in months, so the import switches the unit from percent.
    EXPECT_TRUE(p.unitMonths.IsSet());
    EXPECT_FALSE(p.unitPercent.IsSet());
    EXPECT_EQ((std::vector<std::string>{F(*s, 1047), F(*s, 2000), F(*s, 2002), F(*s, 2004)}),
              (std::vector<std::string>{"", "Nyttj.", "period", "mån."}));
    EXPECT_EQ((std::vector<int>{p.assetAccount.GetValue(), p.accumulatedAccount.GetValue(),
                                p.depreciationAccount.GetValue()}),
              (std::vector<int>{1220, 1229, 7832}));
    EXPECT_TRUE(s->IsImported());
    EXPECT_EQ(State(*s, 16010), 0);
    EXPECT_EQ(F(*s, 16010), "Bilagan är uppdaterad från Tovra Dorrin");
    // The unlock text in 1037 and the import note in 16010 trade places: one has state 3 while the
    // other has state 0.
    EXPECT_EQ(State(*s, 1037), 3);
    for (int id : {1450, 1550, 1650})
        EXPECT_EQ(State(*s, id), 0) << id;

    // A change asks first; "Avbryt" changes nothing, "OK" makes the schedule a typed one.
    boxes.QueueButton(2);
    EXPECT_FALSE(s->CanModify(1150, 0));
    EXPECT_TRUE(s->IsImported());
    EXPECT_EQ(std::string(boxes.LastText()).substr(0, 47), "Innehållet på bilagan är importerad från Tovra ");
    boxes.QueueButton(1);
    EXPECT_TRUE(s->CanModify(1150, 0));
    EXPECT_FALSE(s->IsImported());
    EXPECT_EQ(State(*s, 1037), 0);
    EXPECT_EQ(F(*s, 1037), "Lås upp alla fält");
    EXPECT_EQ(State(*s, 16010), 3);
}

// The faulty record comes third, after two good ones. That neither of those is written shows that
// the records are checked before the first row is filled.
TEST_F(Blk022Test, ImportRefusesADamagedRecordAndWritesNothing)
{
    struct Case
    {
        int text;
        const char* value;
        const char* message;
    };
    // The failures are a text that is no number, an amount with too many digits and a day that
    // does not exist. A null message means that only the number of boxes is checked.
    for (const Case& c : {
             Case{IMP_ACQUISITION_PRICE, "12x00",
                  "Filen från Tovra Dorrin innehåller ett felaktigt värde för tillgång 12 (ANSKAFFNINGSPRIS: '12x00'). "
                  "Inget har importerats till bilagan."},
             Case{IMP_ACQUISITION_PRICE, "1234567890123.00", nullptr},
             Case{IMP_ACQUISITION_DATE, "2012-02-30",
                  "Filen från Tovra Dorrin innehåller ett felaktigt värde för tillgång 12 (ANSKAFFNINGSDATUM: "
                  "'2012-02-30'). Inget har importerats till bilagan."},
         }) {
        CBlk022* s = CreateSchedule("022.C");
        // A typed row makes it visible that a refusal leaves the old content alone too.
        Type(*s, 1050, "2012-01-01");
        Type(*s, 1150, "1000");
        ImportFixture fixture;
        CImportValues third = fixture.Record("12", "Kran", "2012-02-01", "12000", "AKTIV", "1", "1", "0", "0", "0", "0");
        third.m_texts[static_cast<size_t>(c.text)] = c.value;
        fixture.groups.m_groups[IMPGROUP_022C].push_back(&third);
        // Boxes from earlier rounds are still in the list, so the one new box is counted from
        // here.
        const size_t shown = boxes.Shown().size();
        int position = 0;
        s->ImportRows(fixture.creator, fixture.groups, position);
        EXPECT_EQ(position, -1) << c.value;
        ASSERT_EQ(boxes.Shown().size(), shown + 1) << c.value;
        if (c.message) {
            EXPECT_EQ(std::string(boxes.LastText()), c.message);
        }
        EXPECT_EQ(s->GetPageCount(), 1);
        EXPECT_EQ(F(*s, 1080), "");
        EXPECT_EQ(V(s->Page(0)->value[0]), "1000");
        EXPECT_EQ(V(s->Page(0)->value[1]), "empty");
        EXPECT_FALSE(s->GetRowInfo().IsTaken(0));
        // Even the unit, which a successful import changes to months, is untouched.
        EXPECT_TRUE(s->Page(0)->unitPercent.IsSet());
        GetScheduleCollection().RemoveAll();
        GetScheduleTree().DeleteAll();
    }
}

// The code "022" gives variant D, which takes no part in the import: position 5 comes back
// unchanged, unlike the -1 after an import that was handled.
TEST_F(Blk022Test, VariantDTakesNoRows)
{
    CBlk022* s = CreateSchedule("022");
    ImportFixture fixture;
    int position = 5;
    s->ImportRows(fixture.creator, fixture.groups, position);
    EXPECT_EQ(position, 5);
    EXPECT_EQ(V(s->Page(0)->depreciable[0]), "empty");
}

TEST_F(Blk022Test, TrailingDataAndOldLevels)
{
    CBlk022* s = CreateSchedule("022.A");
    CMemoryFile file;
    ASSERT_TRUE(s->WriteData(file));
    const std::vector<uint8_t> bytes = file.Bytes();
    // The end of the record holds the length of the fiscal year and its first and last day as
    // texts, each with its length in front and a zero behind.
    const std::vector<uint8_t> tail = {0x02, 0x00, 0x00, 0x00, 0x03, 0x00, '3', '6', '6', 0x00, 0x08, 0x00, '2',
                                       '0',  '1',  '2',  '0',  '1',  '0',  '1', 0x00, 0x08, 0x00, '2', '0',  '1',
                                       '2',  '1',  '2',  '3',  '1',  0x00};
    // Without this check, a record shorter than tail would put the start of the comparison before
    // the first byte.
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - static_cast<long>(tail.size()), bytes.end()), tail);

    CBlk022 copy;
    CMemoryFile in(bytes);
    ASSERT_TRUE(copy.ReadData(in));
    EXPECT_EQ(copy.GetVariant(), VARIANT_022_A);
    EXPECT_EQ(copy.GetFiscalYearDays().GetValue(), 366);
    EXPECT_TRUE(copy.GetFiscalYearStart() == CPDate(2012, 1, 1));
    EXPECT_TRUE(copy.GetFiscalYearEnd() == CPDate(2012, 12, 31));

    // A record cut inside the trailing data does not read.
    CMemoryFile cut(std::vector<uint8_t>(bytes.begin(), bytes.end() - 5));
    CBlk022 damaged;
    EXPECT_FALSE(damaged.ReadData(cut));
}

// At read level 127, AfterRead gives the page's single oldPeriod to filled rows that have no
// period of their own. Row 2 keeps its 10, and the unfilled row 3 gets nothing.
TEST_F(Blk022Test, OldFilesTakeTheHiddenPeriod)
{
    CBlk022* s = CreateSchedule();
    CBlk022Variabler& p = *s->Page(0);
    Type(*s, 1050, "2011-01-01");
    Type(*s, 1150, "10000");
    Type(*s, 1051, "2011-01-01");
    Type(*s, 1151, "10000");
    Type(*s, 1052, "2011-01-01");
    Type(*s, 1152, "10000");
    Type(*s, 1282, "10");
    p.oldPeriod = CNum2(12.0);
    SetCurrentReadLevel(127);
    s->AfterRead(0);
    // The read level is set outside the schedule and outlasts the call, so it is put back for
    // whatever runs next.
    SetCurrentReadLevel(-1);
    EXPECT_EQ((std::vector<std::string>{V(p.period[0]), V(p.period[1]), V(p.period[2]), V(p.period[3])}),
              (std::vector<std::string>{"12.00", "12.00", "10.00", "empty"}));
}

TEST_F(Blk022Test, ClearingForTheNewYear)
{
    CBlk022* s = TwoPageExample();
    // The new year must be in force before ClearAll, which takes over its 365 days.
    SetFiscalYear(CPDate(2013, 1, 1), CPDate(2013, 12, 31));
    s->ClearAll();
    EXPECT_EQ(s->GetFiscalYearDays().GetValue(), 365);
    EXPECT_EQ(Row(*s->Page(0), 0), (std::vector<std::string>{"10000", "10000", "20.00", "2000", "2000", "4000", "6000"}));
    // The 7513 accumulated so far becomes the amount before the year. A full year adds 10000,
    // which makes 17513 and leaves 32487 of 50000.
    EXPECT_EQ(Row(*s->Page(1), 1),
              (std::vector<std::string>{"50000", "50000", "20.00", "7513", "10000", "17513", "32487"}));
    // 54000 of this total is carried from the 27 rows of page 1.
    EXPECT_EQ(V(s->Page(1)->totalYear), std::to_string(27 * 2000 + 10000));
}

TEST_F(Blk022Test, ClosingRoundTripKeepsTheBytes)
{
    TwoPageExample();
    const std::vector<uint8_t> first = SaveScheduleSection(GetScheduleCollection());
    // Emptying the collection first makes sure that the second save comes from loaded schedules.
    // It also ends the use of earlier pointers, hence the new lookup.
    GetScheduleCollection().RemoveAll();
    ASSERT_TRUE(LoadScheduleSection(GetScheduleCollection(), first));
    auto* s = dynamic_cast<CBlk022*>(GetScheduleCollection().GetBlockInstance(35, 0));
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetPageCount(), 2);
    EXPECT_EQ(V(s->Page(1)->totalBook), "258487");
    EXPECT_EQ(SaveScheduleSection(GetScheduleCollection()), first);
}

// Every field the schedule shows has exactly one value cell, every value cell a field, and the
// hidden fields have none.
TEST_F(Blk022Test, LayoutHasOneCellPerShownField)
{
    CBlk022* s = CreateSchedule();
    const std::map<int, int> cells = ValueCellCounts(*s);
    ASSERT_FALSE(cells.empty());
    const std::vector<int> keys = s->GetFieldMap().Keys();
    const std::set<int> registered(keys.begin(), keys.end());
    const std::set<int> hidden = {16000, 1020, 3000};
    for (const auto& [id, count] : cells) {
        EXPECT_EQ(count, 1) << id;
        EXPECT_TRUE(registered.count(id)) << "cell " << id << " has no field";
        EXPECT_FALSE(hidden.count(id)) << id;
    }
    for (int id : registered)
        if (!hidden.count(id)) {
            EXPECT_EQ(cells.count(id), 1u) << "field " << id << " has no cell";
        }

    // The printout holds every row of the group, on every page.
    TwoPageExample();
    // This is instance 1, because the schedule created at the top of the test is still instance 0.
    auto* two = dynamic_cast<CBlk022*>(GetScheduleCollection().GetBlockInstance(35, 1));
    ASSERT_NE(two, nullptr);
    CBlkDescr print(1);
    auto image = CreateImageDevice(1240, 1754, 150);
    ASSERT_GE(print.Load(two->GetLayoutResourceIds(true), nullptr, 100, nullptr, image.get(), two, true), 0);
    // Reading a missing id with [] gives 0, so a cell dropped from the printout fails below just
    // as a doubled one does.
    std::map<int, int> printed;
    for (int p = 0; p < print.GetLoadedPageCount(); ++p)
        for (const LayoutCell& c : print.GetPage(p)->cells)
            ++printed[c.controlId];
    // print is declared before image and so is destroyed after it; Release runs while the device
    // still exists.
    print.Release();
    for (int id : {1050, 1076, 101051, 101676, 115001})
        EXPECT_EQ(printed[id], 1) << id;
    DrawLayoutPage(*two, 1, "schedule-022-page2.png");
}

} // namespace
