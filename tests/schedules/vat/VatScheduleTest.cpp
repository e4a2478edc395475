/*
 * Checks the VAT schedules by typing values into numbered fields and reading back the fields
 * computed from them. Type makes the schedule recalculate, so totals can be read straight
 * afterwards; ClearAll does not, and old totals stay until the next calculation. CompareWithLedger
 * holds a schedule's result against the balance set on its account. The host records closing
 * checks and the scripted boxes record questions, so a test clears or counts them between steps.
 * The last test ties type numbers to the classes the factory creates.
 */
#include "VatTestSupport.h"

#include "schedules/framework/FieldMap.h"
#include "schedules/vat/BlkEgenBilaga.h"
#include "schedules/vat/BlkMomsArsvis.h"
#include "schedules/vat/BlkMomsRettelse.h"
#include "schedules/vat/BlkMomsSpec.h"

namespace {

using Strings = std::vector<std::string>;

// Field 1300 is 1090 + 1190 - 1290: 10000 + 2000 - 7000 = 5000, and with 13000 in place of 7000 it
// is -1000. The sign is kept on the way to field 5052 of the tax schedule.
TEST_F(VatTest, AnnualVatSumsBox49AndDeliversItToTheTaxComputation)
{
    CBlk074* tax = Create074();
    auto* s = New<CBlkMomsArsvis>(TYPE_ANNUAL_VAT);
    ASSERT_NE(s, nullptr);
    s->Calculate(0, 0);
    // Nothing typed: the sums are values, box 48 stays empty like its input.
    EXPECT_EQ(Texts(*s, {1080, 1090, 1180, 1190, 1290, 1300}), (Strings{"0", "0", "0", "0", "empty", "0"}));
    EXPECT_EQ(Text(tax->N(5052)), "0");
    // A text put into field 1000 does not survive: calculation writes the fiscal year there.
    s->S(1000) = "text";
    Type(*s, 1050, "10000");
    Type(*s, 1150, "2000");
    Type(*s, 1280, "7000");
    EXPECT_EQ(Texts(*s, {1090, 1190, 1290, 1300}), (Strings{"10000", "2000", "7000", "5000"}));
    EXPECT_EQ(Text(tax->N(5052)), "5000");
    EXPECT_EQ(V(*s, 1000), "2012-01-01 - 2012-12-31");
    // More input VAT: VAT to get back.
    Type(*s, 1280, "13000");
    EXPECT_EQ(Text(s->N(1300)), "-1000");
    EXPECT_EQ(Text(tax->N(5052)), "-1000");
    // Sections A, C and E are recorded only.
    Type(*s, 1010, "400000");
    Type(*s, 1200, "5000");
    EXPECT_EQ(Text(s->N(1300)), "-1000");
    // Clearing leaves the computed fields until the next calculation.
    s->ClearAll();
    EXPECT_TRUE(s->N(1050).IsEmpty());
    EXPECT_EQ(Text(s->N(1300)), "-1000");
    s->Calculate(0, 0);
    EXPECT_EQ(Text(s->N(1300)), "0");
}

TEST_F(VatTest, AnnualVatAgainstTheLedgerAndTheClosingControl)
{
    auto* s = New<CBlkMomsArsvis>(TYPE_ANNUAL_VAT);
    s->AddClosingChecks(nullptr);
    // With no account set, the missing check is added for account 0 and no balance check follows;
    // once 2650 is set, both are added.
    EXPECT_EQ(host.calls, (Strings{"missing 0 60"}));
    Type(*s, 1050, "10000");
    Type(*s, 1280, "5000");
    s->m_account.SetValue(2650);
    // The schedule computes 10000 - 5000 = 5000. A balance 0.60 off in either direction is a
    // difference, and so is the same amount with the opposite sign.
    struct Case
    {
        double balance;
        size_t records;
    } cases[] = {{5000.00, 0}, {4999.40, 1}, {5000.60, 1}, {-5000.00, 1}};
    for (const Case& c : cases) {
        SetBalance(2650, c.balance);
        LedgerDifferences records;
        EXPECT_EQ(s->CompareWithLedger(records), static_cast<int>(c.records)) << c.balance;
        EXPECT_EQ(records.size(), c.records) << c.balance;
    }
    host.calls.clear();
    s->AddClosingChecks(nullptr);
    EXPECT_EQ(host.calls, (Strings{"missing 2650 60", "balance"}));
}

TEST_F(VatTest, CorrectionComputesTheDifferencesAndTheRemainder)
{
    auto* s = New<CBlkMomsRettelse>(TYPE_VAT_CORRECTION);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->UsesAccountField());
    Type(*s, 1090, "25000");
    Type(*s, 1100, "27500");
    Type(*s, 1590, "10000");
    Type(*s, 1600, "9000");
    // 1110 is the second value less the first, 27500 - 25000 = 2500, but 1610 is the first less
    // the second, 10000 - 9000 = 1000; 1620 adds them. The totals agree: 1622 is 25000 - 10000,
    // 1625 is 27500 - 9000, and 18500 - 15000 is again 3500.
    EXPECT_EQ(Texts(*s, {1110, 1610, 1620, 1622, 1625, 1650}),
              (Strings{"2500", "1000", "3500", "15000", "18500", "3500"}));
    Type(*s, 1640, "3500");
    EXPECT_EQ(Text(s->N(1650)), "0");
    Type(*s, 1640, "4000");
    EXPECT_EQ(Text(s->N(1650)), "-500");
    // Box 32 runs out of column order: 1390 is the correction, 1380 the difference.
    Type(*s, 1370, "500");
    Type(*s, 1390, "800");
    EXPECT_EQ(Texts(*s, {1380, 1400, 1410, 1420}), (Strings{"300", "500", "800", "300"}));
    // Section A has no difference.
    Type(*s, 1010, "100000");
    // 1620 has grown by the 300 of box 32, from 3500 to 3800; the 100000 in 1010 is not in it.
    EXPECT_EQ(Text(s->N(1620)), "3800");
    LedgerDifferences records;
    EXPECT_EQ(s->CompareWithLedger(records), 0);
    s->S(1000) = "2012-03";
    s->ClearAll();
    EXPECT_TRUE(s->N(1090).IsEmpty());
    EXPECT_TRUE(s->N(1640).IsEmpty());
    EXPECT_EQ(V(*s, 1000), "2012-03");
    EXPECT_EQ(Text(s->N(1620)), "3800");
}

TEST_F(VatTest, TheVatBalanceBreakdownSumsBothPeriodsAndTheCorrections)
{
    auto* s = New<CBlkMomsSpec>(TYPE_VAT_SPECIFICATION);
    ASSERT_NE(s, nullptr);
    Type(*s, 1040, "30000");
    Type(*s, 1230, "12000");
    EXPECT_EQ(Texts(*s, {1120, 1130, 1300}), (Strings{"18000", "18000", "18000"}));
    Type(*s, 1550, "2000");
    // 1550 counts with a minus sign: 1280 and 1290 become -2000, and 1300 falls to 18000 - 2000 =
    // 16000.
    EXPECT_EQ(Texts(*s, {1280, 1290, 1300}), (Strings{"-2000", "-2000", "16000"}));
    // Payments change nothing.
    Type(*s, 1330, "9999");
    EXPECT_EQ(Text(s->N(1300)), "16000");
    s->m_account.SetValue(2650);
    SetBalance(2650, 16000.00);
    LedgerDifferences records;
    EXPECT_EQ(s->CompareWithLedger(records), 0);
}

TEST_F(VatTest, TheVatBalanceModeBoxAsksBeforeEmptyingTheLeftColumn)
{
    auto* s = New<CBlkMomsSpec>(TYPE_VAT_SPECIFICATION);
    s->S(1010) = "2012-11";
    Type(*s, 1030, "5000");
    Type(*s, 1040, "3000");
    EXPECT_EQ(Text(s->N(1130)), "8000");
    // The answer must be queued before the field is typed, since the question comes up while Type
    // runs. Button 2 is "&Avbryt": the box stays unset, 1030 keeps its 5000 and stays editable.
    boxes.QueueButton(2);
    Type(*s, 1000, "J");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    const MessageBoxRequest& question = boxes.Shown()[0];
    EXPECT_EQ(std::string(question.text), "Inmatade värden i vänstra periodkolumnen kommer att tömmas");
    ASSERT_EQ(question.labels.size(), 2u);
    EXPECT_EQ(std::string(question.labels[0]), "&Fortsätt");
    EXPECT_EQ(std::string(question.labels[1]), "&Avbryt");
    EXPECT_EQ(question.defaultButton, 2);
    EXPECT_EQ(question.escapeAnswer, 2);
    EXPECT_FALSE(s->B(1000).IsSet());
    EXPECT_EQ(Text(s->N(1030)), "5000");
    EXPECT_EQ(s->FindFieldEntry(1030)->flags, FIELD_EDITABLE);
    boxes.QueueButton(1);
    Type(*s, 1000, "J");
    EXPECT_TRUE(s->B(1000).IsSet());
    // After "&Fortsätt" the left column is emptied along with its total 1110, so 1130 drops from
    // 5000 + 3000 to the right column's 3000.
    EXPECT_TRUE(s->N(1030).IsEmpty());
    EXPECT_EQ(V(*s, 1010), "");
    EXPECT_TRUE(s->N(1110).IsEmpty());
    EXPECT_EQ(Text(s->N(1130)), "3000");
    for (int id : {1010, 1030, 1050, 1070, 1140, 1160, 1180, 1220})
        EXPECT_EQ(s->FindFieldEntry(id)->flags, FIELD_READONLY) << id;
    // Clearing the box unlocks without a question; the emptied values stay empty.
    Type(*s, 1000, "N");
    EXPECT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(s->FindFieldEntry(1030)->flags, FIELD_EDITABLE);
    EXPECT_TRUE(s->N(1030).IsEmpty());
    EXPECT_EQ(Text(s->N(1110)), "0");
}

TEST_F(VatTest, FreeSchedulesAnyNumberAndNoComputation)
{
    // A limit of 0 stands for no limit, not for none allowed: two schedules are created below and
    // both are counted.
    EXPECT_EQ(GetInstanceLimit(TYPE_FREE_SCHEDULE), 0);
    auto* a = New<CBlkEgenBilaga>(TYPE_FREE_SCHEDULE, "Egen bilaga");
    auto* b = New<CBlkEgenBilaga>(TYPE_FREE_SCHEDULE, "Egen bilaga");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(GetScheduleCollection().GetCount(TYPE_FREE_SCHEDULE), 2);
    Type(*a, HDR_TITLE, "Mina anteckningar");
    EXPECT_EQ(V(*a, HDR_TITLE), "Mina anteckningar");
    LedgerDifferences records;
    EXPECT_EQ(a->CompareWithLedger(records), 0);
}

} // namespace

#include "schedules/vat/Blk067.h"
#include "schedules/vat/Blk111.h"
#include "schedules/vat/Blk111_2.h"
#include "schedules/vat/BlkFastighetSamling.h"
#include "schedules/vat/BlkFastighetUB.h"
#include "schedules/vat/BlkSchablonPFond.h"

namespace {

// Checks the class and the stored type number, since one class can serve several types.
// dynamic_cast gives null for a null block, so the && stops before block is dereferenced when
// nothing was created.
template <class T>
bool Is(int type)
{
    std::unique_ptr<CBlkData> block = CreateScheduleObject(type);
    return dynamic_cast<T*>(block.get()) != nullptr && block->GetTypeIndex() == type;
}

TEST_F(VatTest, EveryTypeOfTheFamilyCreatesItsClass)
{
    EXPECT_TRUE(Is<CBlkEgenBilaga>(59));
    EXPECT_TRUE(Is<CBlk067>(78));
    EXPECT_TRUE(Is<CBlkSchablonPFond>(101));
    EXPECT_TRUE(Is<CBlk111>(102));
    EXPECT_TRUE(Is<CBlk111_2>(120));
    EXPECT_TRUE(Is<CBlkFastighetSamling>(126));
    EXPECT_TRUE(Is<CBlkFastighetUB>(127));
    EXPECT_TRUE(Is<CBlkMomsArsvis>(128));
    // CBlkFastighetUB serves 127, 129 and 130, so between these three the type index makes the
    // difference, not the class.
    EXPECT_TRUE(Is<CBlkFastighetUB>(129));
    EXPECT_TRUE(Is<CBlkFastighetUB>(130));
    EXPECT_TRUE(Is<CBlkMomsRettelse>(131));
    EXPECT_TRUE(Is<CBlkMomsSpec>(132));
    EXPECT_EQ(FindScheduleTypeByCode("110"), TYPE_STANDARD_INCOME);
    EXPECT_EQ(FindScheduleTypeByCode("Egen bilaga"), TYPE_FREE_SCHEDULE);
}

} // namespace
