/*
 * Checks which base accounts an account may be linked to, then counts the broken links over a
 * whole chart, and last follows the balance total while a result is booked.
 */
#include "DataTestSupport.h"

#include "data/WronglyLinkedAccounts.h"

TEST(BaseAccountFitsAccount, TheBaseAccountMustBelongToTheAccountsStatement)
{
    struct Case
    {
        int account;
        int base;
        bool fits;
    };
    // The statements part between 2999 and 3000, so 2999 fits itself while 3000 with base 2999
    // does not. Longer numbers go by their leading digits: 19301 fits 1930, 30101 does not.
    const Case cases[] = {
        {1930, 1930, true},   {1930, 3010, false}, {2999, 2999, true},  {3010, 1510, false},
        {8999, 8999, true},   {3000, 2999, false}, {19301, 1930, true}, {30101, 1930, false},
        {9100, 1510, true},   {950, 3010, true},   {1510, 9100, false}, {301012, 3010, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BaseAccountFitsAccount(c.account, c.base), c.fits) << c.account << " " << c.base;
}

TEST_F(DataTest, WronglyLinkedAccountsAreCountedOverTheChart)
{
    AddAccount(1930, 0.0, 1930);
    AddAccount(3010, 0.0, 1510);  // wrongly linked
    AddAccount(9100, 0.0, 1510);  // class 9: passed over
    AddAccount(950, 0.0, 3010);   // below 1000: passed over
    AddAccount(2890, 0.0, 0);     // no base account
    EXPECT_EQ(CountWronglyLinkedAccounts(GetKontoHanterare()), 1);
    AddAccount(19301, 0.0, 4010); // wrongly linked sub-account
    EXPECT_EQ(CountWronglyLinkedAccounts(GetKontoHanterare()), 2);
}

TEST_F(DataTest, TheBalanceTotalIsNonZeroExactlyWhileTheResultIsUnbooked)
{
    AddAccount(1930, 1000.0, 1930);
    AddAccount(3010, -1000.0, 3010);
    EXPECT_EQ(GetKontoHanterare().GetBalanceTotal(), CNum2(1000.0));
    EXPECT_EQ(GetKontoHanterare().GetBalanceTotal(), CNum2(GetKontoHanterare().GetResultTotal()));
    AddAccount(2099, -1000.0, 2099);
    AddAccount(8999, 1000.0, 8999);
    // The totals were read before 2099 and 8999 were added, so they are dropped first; then 1000
    // on 1930 and -1000 on 2099 cancel out.
    GetKontoHanterare().InvalidateTotals();
    EXPECT_TRUE(GetKontoHanterare().GetBalanceTotal() == CNum2());
}
