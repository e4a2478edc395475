#include "TaxTestSupport.h"

#include "schedules/framework/ClosingSchedules.h"

namespace {

class DeliveriesTest : public TaxTest
{
protected:
    void SetUp() override
    {
        TaxTest::SetUp();
        RegisterBlockFactory(TYPE_PAYROLL_TAX_NH_2011, &MakeTestSchedule<CTestDeliverer<1510>>);
        RegisterBlockFactory(TYPE_PAYROLL_TAX_NH_2010, &MakeTestSchedule<CTestDeliverer<1270>>);
        RegisterBlockFactory(TYPE_REAL_ESTATE, &MakeTestSchedule<CTestRealEstate>);
        RegisterBlockFactory(TYPE_STANDARD_INCOME, &MakeTestSchedule<CTestDeliverer<1320>>);
    }
    template <class T = CTaxSchedule>
    T* Add(int type, int fieldId, double amount)
    {
        T* s = CreateInTree<T>(type, "Levererar");
        s->N(fieldId) = CNum2(amount);
        return s;
    }
};

TEST_F(DeliveriesTest, SpecialPayrollTaxOfTheScheduleInForce)
{
    CBlk074* tax = Create074();
    const CNum0 before = tax->N(5082);
    Add(TYPE_PAYROLL_TAX_NH_2011, 1510, 12345.60);
    tax->RefreshFromLinked(0, 0, 0);
    EXPECT_EQ(Text(tax->N(5032)), "12346");
    EXPECT_EQ(Text(CNum0::Minus(tax->N(5082), before)), "12346");
    GetScheduleCollection().RemoveBlock(TYPE_PAYROLL_TAX_NH_2011, 0);
    EXPECT_TRUE(tax->N(5032).IsEmpty());
    EXPECT_EQ(Text(tax->N(5082)), Text(before));
    // Two calendar-year schedules of the 2010 rules: none is in force, the tax stays.
    tax->N(5032) = CNum0(777.0);
    Add(TYPE_PAYROLL_TAX_NH_2010, 1270, 100.0);
    Add(TYPE_PAYROLL_TAX_NH_2010, 1270, 200.0);
    tax->RefreshFromLinked(0, 0, 0);
    EXPECT_EQ(Text(tax->N(5032)), "777");
    // A single one is.
    GetScheduleCollection().RemoveBlock(TYPE_PAYROLL_TAX_NH_2010, 1);
    EXPECT_EQ(Text(tax->N(5032)), "100");
}

TEST_F(DeliveriesTest, OfferedPayrollTaxAcceptedOnlyFromTheScheduleInForce)
{
    CBlk074* tax = Create074();
    Add(TYPE_PAYROLL_TAX_NH_2011, 1510, 1.0);
    Add(TYPE_PAYROLL_TAX_NH_2010, 1270, 2.0);
    tax->SetPensionTaxAmount(TYPE_PAYROLL_TAX_NH_2010, CNum2(500.5), true);
    EXPECT_NE(Text(tax->N(5032)), "501");
    tax->SetPensionTaxAmount(TYPE_PAYROLL_TAX_NH_2011, CNum2(500.5), true);
    EXPECT_EQ(Text(tax->N(5032)), "501");
}

TEST_F(DeliveriesTest, RealEstateTaxAndStandardIncome)
{
    CBlk074* tax = Create074();
    CBlk015* cost = Create015();
    const CNum0 before = tax->N(5082);
    Add(TYPE_REAL_ESTATE, 22000, 4000.40);
    tax->RefreshFromLinked(0, 0, 0);
    EXPECT_EQ(Text(tax->N(5022)), "4000");
    EXPECT_EQ(Text(CNum0::Minus(tax->N(5082), before)), "4000");
    Add(TYPE_STANDARD_INCOME, 1320, 1500.50);
    tax->RefreshFromLinked(0, 0, 0);
    cost->RefreshFromLinked(0, 0, 0);
    cost->Calculate(0, 0);
    EXPECT_EQ(Text(tax->N(3503)), "1501");
    EXPECT_EQ(Text(cost->N(2139)), "1501");
    EXPECT_EQ(Text(tax->N(10234)), "251500");
    // Other ids are not the summary's delivered fields.
    tax->SetDeliveredAmount(5010, CNum0(1.0));
    EXPECT_EQ(Text(tax->N(5010)), "66000");
}

} // namespace
