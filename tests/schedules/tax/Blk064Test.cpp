/*
 * Tests the tax adjustment forms for companies, partnerships and foundations. Button 10146 fills
 * rows from the ledger by the field codes of the accounts, the rows are summed with their signs in
 * 10193, and the sum rounded to whole kronor is pushed to the tax computation, tax cost and
 * reserve schedules. Further cases cover the standard income on fund holdings, a locked closing,
 * clearing, older stored files and removal of the form.
 */
#include "AdjustmentTestSupport.h"

#include "schedules/framework/ClosingSchedules.h"

#include <utility>
#include <vector>

namespace {

class Blk064Test : public AdjustmentTest
{};

TEST_F(Blk064Test, ProposalFillsTheRowsFromTheLedgerAndReachesTheHub)
{
    // The three receivers exist before the form is filled, so that the push can be read in each of
    // them.
    CBlk074* tax = Create074();
    CBlk015* cost = Create015();
    CBlk060* reserves = Create060();
    CBlk064* form = Create064();
    form->S(10147).SetText("Aktier i dotterbolag");
    EXPECT_EQ(form->OnButton(10146), 1);
    // 0.40 % of 1234567 is 4938.268, cut to 4938.26. Less the 10000.00 on account 8220 this gives
    // -5061.74, which the other schedules receive as -5062. The booked result 303500 then becomes
    // 298438, cut to 298430 in 10234.
    Expect(*form, {{10148, "10000.00"}, {10150, "0.00"}, {10160, "0.00"}, {10192, "0.00"}, {800, "1234567.00"},
                   {801, "0.40"}, {803, "4938.26"}, {10193, "-5061.74"}});
    // Rows without a code are left alone.
    EXPECT_TRUE(form->N(10302).IsEmpty());
    EXPECT_STREQ(form->S(10147), "Aktier i dotterbolag");
    EXPECT_EQ(Text(tax->N(12002)), "-5062");
    EXPECT_EQ(Text(tax->N(10234)), "298430");
    EXPECT_EQ(Text(cost->N(2140)), "-5062");
    EXPECT_EQ(Text(cost->N(1050)), "303500");
    EXPECT_EQ(Text(reserves->N(10013)), "-5062");
    EXPECT_EQ(Text(form->GetTotal(0)), "0.00");
    // A full recalculation of every schedule leaves the figures as they are.
    for (CBlkData* s : std::initializer_list<CBlkData*>{tax, cost, reserves, form})
        s->Calculate(0, 0);
    tax->FetchLinkedAmounts(true);
    EXPECT_EQ(Text(tax->N(12002)), "-5062");
    EXPECT_EQ(Text(cost->N(2140)), "-5062");
    EXPECT_EQ(Text(reserves->N(10013)), "-5062");
    EXPECT_EQ(Text(form->N(10193)), "-5061.74");
}

TEST_F(Blk064Test, AJoinedCodeCountsByTheSignOfTheBalance)
{
    CBlk064* form = Create064();
    // The code joins 7658 and 7755 in one number. A debit balance goes to row 10150 and a credit
    // balance to row 10148, both times as a positive amount. Account 8220 is set to zero because
    // it would add to 10148.
    CKonto* joined = Coded(8250, 1000.00, 76587755, "Resultat vid försäljning av aktier");
    SetBalance(8220, 0.0);
    form->OnButton(10146);
    Expect(*form, {{10150, "1000.00"}, {10148, "0.00"}});
    joined->m_BookBalance = CNum2(-1000.00);
    form->OnButton(10146);
    Expect(*form, {{10150, "0.00"}, {10148, "1000.00"}});
}

TEST_F(Blk064Test, StandardIncomeFollowsTheBaseOrTheTypedIncome)
{
    CBlk064* form = Create064();
    Type(*form, 800, "2500000");
    Expect(*form, {{803, "10000.00"}, {10193, "10000.00"}});
    Type(*form, 803, "5000");
    // A typed income empties the base in 800, since the two would no longer agree. Typing a base
    // again replaces the typed income.
    Expect(*form, {{800, ""}, {803, "5000.00"}, {10193, "5000.00"}});
    Type(*form, 800, "1234567");
    Expect(*form, {{803, "4938.26"}});
    Type(*form, 801, "1");
    Expect(*form, {{803, "12345.67"}});
}

TEST_F(Blk064Test, ANewScheduleSumsToZeroAndPushesIt)
{
    CBlk074* tax = Create074();
    CBlk064* form = Create064();
    form->Calculate(0, 0);
    Expect(*form, {{10193, "0.00"}});
    // The receiver holds 0 here, which differs from the empty field it has once the form is
    // removed.
    EXPECT_EQ(Text(tax->N(12002)), "0");
}

TEST_F(Blk064Test, LockedClosingRefusedLeavesTheRows)
{
    CBlk064* form = Create064();
    GetBokfData().m_ClosingLocked.SetValue(1);
    // The answer must be queued before the button is pressed. Answer 2 refuses and leaves the rows
    // empty, and answer 1 lets the fill go ahead.
    boxes.QueueButton(2);
    EXPECT_EQ(form->OnButton(10146), 0);
    EXPECT_TRUE(form->N(10148).IsEmpty());
    boxes.QueueButton(1);
    EXPECT_EQ(form->OnButton(10146), 1);
    Expect(*form, {{10148, "10000.00"}});
}

TEST_F(Blk064Test, ClearAllEmptiesRowsAndNotesButKeepsTheFundAmounts)
{
    CBlk064* form = Create064();
    form->OnButton(10146);
    form->S(10300).SetText("Egen justering");
    form->S(10147).SetText("Not");
    Type(*form, 10302, "100");
    Type(*form, 801, "1");
    form->ClearAll();
    // The rate returns to 0.40 but the income stays at the 12345.67 calculated with 1 %. It is not
    // formed again from the new rate, and it is all that remains in the total.
    Expect(*form, {{10148, ""}, {10302, ""}, {800, "1234567.00"}, {801, "0.40"}, {803, "12345.67"},
                   {10193, "12345.67"}});
    EXPECT_STREQ(form->S(10300), "");
    EXPECT_STREQ(form->S(10147), "");
}

// The signed sums of the three forms as the return's appendix adds them up.
struct FormCase
{
    int type;
    // The absolute value is the field id, and the sign tells whether the row adds to or reduces
    // the total.
    std::vector<int> signedAmounts;
};

class FormSums : public AdjustmentTest, public ::testing::WithParamInterface<FormCase>
{};

TEST_P(FormSums, EveryRowEntersTheTotalWithItsSign)
{
    const FormCase& c = GetParam();
    auto* form = CreateInTree<CTaxAdjustmentForm>(c.type, "Justeringar");
    ASSERT_NE(form, nullptr);
    long long expected = 0;
    long long value = 1;
    for (int signedId : c.signedAmounts) {
        const int id = signedId < 0 ? -signedId : signedId;
        ASSERT_TRUE(form->HasField(id)) << id;
        // Each row gets its own power of two in hundredths: 0.02, 0.04, 0.08 and so on. A single
        // row that is left out or has the wrong sign therefore always changes the total.
        value *= 2;
        form->N(id) = CNum2(static_cast<double>(value) / 100.0);
        expected += signedId < 0 ? -value : value;
    }
    form->Calculate(0, 0);
    CNum2 want(static_cast<double>(expected) / 100.0);
    EXPECT_EQ(Text(form->N(10193)), Text(want));
}

// The same id can have opposite signs in different forms: 10150 adds in the first list and reduces
// in the second.
INSTANTIATE_TEST_SUITE_P(
    Adjustments, FormSums,
    ::testing::Values(FormCase{TYPE_INK2S, {-10148, 10150, 10152, -10154, -10156, 10158, 10160, 10162, -10164, -10166,
                                             10168, 10170, -10172, 10178, -10180, 803, 10182, 11182, 10203, -10184,
                                             -10205, 10207, -10209, -10188, 10192, 10302, -10312}},
                      FormCase{TYPE_INK4S, {-10150, 10160, -10166, 10168, 10170, -10172, 10174, -10176, 10182, 803,
                                             -10184, -10188}},
                      FormCase{TYPE_INK3, {10160, 10205, -10505, 803, 10182, 10184, 10207, -10209, -10188}}));

TEST_F(Blk064Test, PartnershipFormOfAnOldFileMergesItsEarlierRowsOnce)
{
    auto* form = CreateInTree<CBlk064HB>(TYPE_INK4S, "Justeringar handelsbolag");
    form->N(10148) = CNum2(100.0);
    form->N(10178) = CNum2(50.0);
    form->N(10180) = CNum2(30.0);
    form->N(10182) = CNum2(1000.0);
    SetCurrentReadLevel(118);
    form->OnLoaded();
    // 1000 + 100 + 50 = 1150 goes to 10182 and 30 to 10184, so the total is 1120. The old amounts
    // stay in their fields, which is why a second merge would count them twice.
    Expect(*form, {{10182, "1150.00"}, {10184, "30.00"}, {10193, "1120.00"}, {10148, "100.00"}});
    // Saved again, the file has the current level: nothing moves a second time.
    SetCurrentReadLevel(119);
    form->OnLoaded();
    SetCurrentReadLevel(-1);
    form->OnLoaded();
    Expect(*form, {{10182, "1150.00"}, {10184, "30.00"}});
}

TEST_F(Blk064Test, RemovalLeavesNoTotalBehind)
{
    CBlk074* tax = Create074();
    CBlk015* cost = Create015();
    CBlk060* reserves = Create060();
    CBlk064* form = Create064();
    form->OnButton(10146);
    ASSERT_EQ(Text(tax->N(12002)), "-5062");
    // Removal must withdraw the pushed sum: the receivers become empty, not 0, and 10234 returns
    // to the unadjusted 303500.
    GetScheduleCollection().RemoveBlock(TYPE_INK2S, form->GetInstance());
    EXPECT_TRUE(tax->N(12002).IsEmpty());
    EXPECT_EQ(Text(tax->N(10234)), "303500");
    EXPECT_TRUE(cost->N(2140).IsEmpty());
    EXPECT_TRUE(reserves->N(10013).IsEmpty());
}

}  // namespace
