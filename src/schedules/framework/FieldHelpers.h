#pragma once

// Small field helpers the schedule families share: page ids, a value set with its change hook,
// emptied dates, the account of an account field and the test for a value of exactly 1.

#include "schedules/framework/BlkData2Multi.h"

namespace fieldhelpers {

inline int Id(int page, int local)
{
    return page * kPageIdStep + local;
}

template <class Field, class Value>
void Put(Field& field, const Value& value)
{
    field = value;
    field.OnValueChanged();
}

inline void EmptyDate(CBlkDate& date)
{
    date = CPDate();
    date.OnValueChanged();
}

// The account of a long field: 0 for an empty or failed one.
template <class LongField>
int AccountOf(const LongField& field)
{
    return field.GetState() == INT_STATE_VALUE ? field.GetValue() : 0;
}

// True for a value of exactly 1 (an import mark or a flag set).
inline bool IsOne(const CNum& n)
{
    return n.GetState() == NUM_VALUE && n.GetScaled() == 1000000;
}

} // namespace fieldhelpers
