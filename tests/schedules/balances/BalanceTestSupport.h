#pragma once

// A closing for the balance schedules: the base chart with the cash and giro accounts and the
// doubtful-receivables account added, the family registered, scripted message boxes and the
// recording host.

#include "../framework/BaseTestSupport.h"
#include "../framework/FieldTestSupport.h"
#include "../framework/ScheduleTestSupport.h"

#include "schedules/balances/BalanceSchedules.h"
#include "schedules/balances/Blk010.h"
#include "schedules/balances/Blk012Gml.h"
#include "schedules/balances/Blk050.h"
#include "schedules/balances/Blk034.h"
#include "schedules/balances/Blk061.h"
#include "schedules/balances/Blk112.h"
#include "schedules/balances/InvoiceLists.h"
#include "schedules/balances/Reconciliations.h"

#include <functional>
#include <string>

class BalanceTest : public BaseScheduleTest
{
protected:
    void SetUp() override
    {
        BaseScheduleTest::SetUp();
        RegisterBalanceSchedules();
        AddAccount(1910, 1910, 0, "Kassa");
        AddAccount(1920, 1920, 0, "PlusGiro");
        AddAccount(1519, 1519, 0, "Nedskrivning kundfordringar");
    }

    // A schedule of the tree with a recording document.
    template <class T>
    T* Make(int type, const char* title = "Specifikation")
    {
        T* s = CreateInTree<T>(type, title);
        EXPECT_NE(s, nullptr) << type;
        if (s)
            s->SetDocument(&document);
        return s;
    }
    // A user's change: the text stored, the change hook, then the calculation of the field.
    static void Type(CBlkData& s, int id, const char* text) { TypeIntoField(s, id, text, false); }
    // The field's text as the views show it.
    static std::string F(CBlkData& s, int id)
    {
        std::string text;
        EXPECT_TRUE(ReadShownText(s, id, text)) << id;
        return text;
    }
    static std::string V(const CNum& n) { return NumberText(n); }
    static int Flag(CBlkData& s, int id)
    {
        const CIDOTabEntry* entry = s.FindFieldEntry(id);
        return entry ? entry->flags & 0xFF : -1;
    }

    // The loan example: one loan on page 1 and, on the second page that addPage adds, one more.
    CBlk034* MakeLoans(const std::function<bool(CBlk034&)>& addPage)
    {
        auto* s = Make<CBlk034>(43, "Lån");
        if (!s)
            return nullptr;
        Type(*s, HDR_ACCOUNT, "2840");
        Type(*s, 1000, "Nordbanken");
        Type(*s, 1100, "123-45");
        Type(*s, 1200, "2013-07-01");
        Type(*s, 1300, "4,50");
        Type(*s, 1400, "200000");
        EXPECT_EQ(F(*s, 1500), "4 537");
        EXPECT_TRUE(addPage(*s));
        EXPECT_EQ(s->GetPageCount(), 2);
        Type(*s, kPageIdStep + 1001, "Sparbanken");
        Type(*s, kPageIdStep + 1201, "2013-12-22");
        Type(*s, kPageIdStep + 1301, "4,75");
        Type(*s, kPageIdStep + 1401, "10000");
        return s;
    }

    CRecordingDocument document;
};
