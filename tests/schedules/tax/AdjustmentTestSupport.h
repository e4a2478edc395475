#pragma once

// The closing of the adjustment tests: company form 1, fiscal year 2013, a small chart whose
// accounts carry the tax-return field codes that the adjustment schedules and the income and
// cost types sum, and the tax computation, tax cost and tax allocation reserves they feed.

#include "TaxTestSupport.h"

#include "schedules/tax/Blk060.h"
#include "schedules/tax/Blk064.h"
#include "schedules/tax/Blk072.h"
#include "schedules/tax/Blk073.h"
#include "mapping/fieldcodes/FieldCodeTables.h"

class AdjustmentTest : public TaxTest
{
protected:
    void SetUp() override
    {
        TaxTest::SetUp();
        // Only the chart of these tests: the tax fixture's provisions and tax account go.
        for (int account : {8811, 8910, 2123, 2128, 8819})
            GetKontoHanterare().FindAccount(account)->m_BookBalance = CNum2(0.0);
        SetBalance(3010, -500000.00);
        SetBalance(5010, 200000.00);
        SetBalance(1630, 0.0);
        Coded(6072, 8000.00, 7653, "Representation, ej avdragsgill");
        Coded(8220, -10000.00, 7755, "Resultat vid försäljning av värdepapper");
        Coded(8314, -1500.00, 7754, "Skattefria ränteintäkter");
        Coded(1350, 1234567.00, 7668, "Andelar i investeringsfonder");
        RegisterFieldCodeTexts();
    }
    void TearDown() override
    {
        SetFieldCodeTexts(nullptr);
        TaxTest::TearDown();
    }
    static CKonto* Coded(int number, double balance, int fieldCode2, const char* name)
    {
        CKonto* account = AddAccount(number, number, balance, name);
        account->m_FieldCode2 = fieldCode2;
        return account;
    }
    CBlk060* Create060() { return Create<CBlk060>(TYPE_TAX_ALLOCATION_RESERVES, "Periodiseringsfonder"); }
    CBlk072* Create072() { return CreateLinked<CBlk072>(TYPE_INCOME_TYPES, "Ej skattepliktiga intäkter"); }
    CBlk073* Create073() { return CreateLinked<CBlk073>(TYPE_COST_TYPES, "Ej avdragsgilla kostnader"); }
    CBlk064* Create064() { return CreateLinked<CBlk064>(TYPE_INK2S, "Övriga skattemässiga justeringar"); }
    // The listing rows as "code|account|text|account balance|code balance".
    template <class T>
    static std::vector<std::string> Listing(T& s, int page = 0)
    {
        std::vector<std::string> rows;
        const int o = page * 100000;
        for (int r = 0; r < 28; ++r) {
            std::string row = V(s, o + 1000 + r) + "|" + V(s, o + 1050 + r) + "|" + V(s, o + 1100 + r) + "|" +
                              V(s, o + 1150 + r) + "|" + V(s, o + 1200 + r);
            if (row != "||||")
                rows.push_back(row);
        }
        return rows;
    }
    template <class T>
    T* CreateLinked(int type, const char* text)
    {
        T* s = Create<T>(type, text);
        // Linked under a main schedule, as the tree links a feeder.
        s->SetLink(1, 0);
        return s;
    }
};
