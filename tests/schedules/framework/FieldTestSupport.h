#pragma once

// Typing into a schedule's fields and reading them back as the views do, for the fixtures of
// the schedule families.

#include "schedules/framework/BlkData.h"
#include "values/Num.h"

#include <gtest/gtest.h>

#include <string>

// A user's change: the text stored, the change hook, then the calculation of the field; with
// the field's target (the option of its entry) where `byTarget`, else with option 0.
inline void TypeIntoField(CBlkData& s, int id, const char* text, bool byTarget)
{
    ASSERT_TRUE(s.SetFieldText(id, text, 1)) << id << " " << text;
    s.OnFieldChanged(id);
    const CIDOTabEntry* entry = byTarget ? s.FindFieldEntry(id) : nullptr;
    s.Calculate(entry ? entry->option : 0, id);
}

// The field's text as the views show it; false when the schedule has no such field.
inline bool ReadShownText(CBlkData& s, int id, std::string& text)
{
    int kind = 0, width = 0;
    char buffer[256] = {};
    const bool found = s.GetFieldValue(id, kind, width, buffer, sizeof buffer);
    text = buffer;
    return found;
}

// The value as plain text with '.' decimals, "empty" for the empty state.
inline std::string NumberText(const CNum& n)
{
    return n.IsEmpty() ? "empty" : std::string(n.FormatText(0, '.'));
}
