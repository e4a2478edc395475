#pragma once

// What the value tests share: a clock fixed at a chosen moment, the number settings of a
// Swedish installation, a stand-in for a bound control, and a value formatted for a whole
// format spec as the formatter hands one over.

#include "platform/os/Clock.h"
#include "platform/text/String.h"
#include "values/CtrlConnector.h"
#include "values/Num.h"
#include "values/TypeInfo.h"

#include <gtest/gtest.h>

#include <cstring>

// The clock answers this local time until SetClockForTesting(nullptr) restores the real one.
inline void SetFixedClock(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    LocalTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    SetClockForTesting([t] { return t; });
}

// `value` formatted for a spec such as "%0hD": the letter is the spec's last character and the
// prefix the one before it when that is one of h, l, L, q and m (a blank otherwise).
inline CString Spec(const CPFormatBaseClass& value, const char* spec)
{
    const int length = static_cast<int>(std::strlen(spec));
    const char letter = spec[length - 1];
    const char before = length >= 3 ? spec[length - 2] : ' ';
    const char prefix = before && std::strchr("hlLqm", before) ? before : ' ';
    return value.FormatForSpec(spec, length, letter, prefix);
}

// Decimal separator ',' and the no-break space, as a Swedish installation has them.
class SwedishNumbers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetNumberSettings();
        SetDecimalSeparator(',');
        SetThousandsSeparator(NUM_NBSP);
    }
    void TearDown() override { ResetNumberSettings(); }
};

// A control that remembers what it was asked to show.
struct CFakeCtrl : public CPBoundCtrl
{
    int loads = 0;
    CString shown;
    void LoadFromConnector() override
    {
        ++loads;
        shown = m_pConnector ? m_pConnector->GetText(0) : CString();
    }
    // What an edit does when the dialog asks for its input.
    void Store(const char* typed)
    {
        if (m_pConnector)
            m_pConnector->SetFromText(typed);
    }
};
