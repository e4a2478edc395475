#pragma once

// A closing for the fixed-row account schedules: the base chart with the accounts the forms
// are tested on (1930 bank, 1510 customers, 6350 bad debts, 2440 suppliers, 2350 loans), the
// schedules registered, scripted message boxes and the recording host.

#include "../framework/BaseTestSupport.h"
#include "../framework/FieldTestSupport.h"
#include "../framework/ScheduleTestSupport.h"

#include "schedules/accounts/ComputingSchedules.h"
#include "schedules/accounts/EntrySchedules.h"
#include "schedules/accounts/FixedRowFrame.h"
#include "schedules/accounts/FixedRowSchedules.h"

#include <string>

class FixedRowTest : public BaseScheduleTest
{
protected:
    void SetUp() override
    {
        BaseScheduleTest::SetUp();
        RegisterFixedRowSchedules();
        AddAccount(6350, 6350, 0, "Befarade kundförluster");
        AddAccount(2350, 2350, 0, "Skulder till kreditinstitut");
    }

    // A schedule of the tree, as the tree creates it, with a recording document.
    template <class T>
    T* Create(int type)
    {
        T* s = CreateInTree<T>(type);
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

    CRecordingDocument document;
};
