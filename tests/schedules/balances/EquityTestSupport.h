#pragma once

// The equity schedules under a main schedule of a liabilities-side row, so that credit
// balances read as positive amounts, with the equity accounts of the examples.

#include "BalanceTestSupport.h"

class CEquityMainSchedule : public CBlkData2
{
};

class EquityTest : public BalanceTest
{
protected:
    void SetUp() override
    {
        BalanceTest::SetUp();
        RegisterBlockFactory(kMainScheduleType, [] { return std::unique_ptr<CBlkData>(new CEquityMainSchedule); });
        Equity(2081, -150000.00, -100000.00, "Aktiekapital");
        Equity(2086, -20000.00, 0, "Reservfond");
        Equity(2091, -60000.00, -40000.00, "Balanserad vinst eller förlust");
        Equity(2099, -20000.00, 0, "Årets resultat");
        Equity(2083, 0, -50000.00, "Medlemsinsatser");
    }
    static void Equity(int number, double balance, double previous, const char* name)
    {
        CKonto* account = AddAccount(number, number, balance, name);
        account->m_PrevYearBalance = CNum2(previous);
    }
    // A schedule of the tree under a main schedule of an equity row.
    template <class T>
    T* MakeUnderEquity(int type, const char* title = "Eget kapital")
    {
        auto* main = CreateInTree<CBlkData2>(kMainScheduleType, "Eget kapital");
        EXPECT_NE(main, nullptr);
        if (!main)
            return nullptr;
        main->SetMainRowId(210);
        T* s = CreateInTree<T>(type, title, kMainScheduleType, main->GetUniqueId());
        EXPECT_NE(s, nullptr) << type;
        if (s)
            s->SetDocument(&document);
        return s;
    }
};
