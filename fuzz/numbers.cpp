// Typed amounts, dates and organisation numbers: a text the parser accepts formats to a text
// the parser accepts again with the same value, so that every value a user can enter can be
// entered again (and a stored date reads back as the date it was).

#include "FuzzSupport.h"

#include "values/Date.h"
#include "values/Num.h"
#include "values/OrgNo.h"

namespace {

std::string Str(const CString& s) { return std::string(s.GetString(), static_cast<size_t>(s.GetLength())); }

void Amount(const CString& text)
{
    CNum2 typed;
    if (!typed.ParseText(text, ',', ' ') || typed.IsEmpty())
        return;
    const CString shown = typed.FormatText(NUMFMT_PLAIN, ',');
    CNum2 again;
    FUZZ_REQUIRE(again.ParseText(shown, ',', ' '), "the amount " + Str(text) + " shown as " + Str(shown) + " is accepted");
    FUZZ_REQUIRE(again == typed, "the amount " + Str(text) + " keeps its value");
    const CString grouped = typed.FormatText(NUMFMT_GROUPED, ',', ' ');
    CNum2 third;
    FUZZ_REQUIRE(third.ParseText(grouped, ',', ' ') && third == typed, "the grouped amount " + Str(grouped));
}

void Date(const CString& text)
{
    CPDate date;
    if (!date.ParseText(text) || !date.HoldsValue())
        return;
    const CString shown = date.FormatForDisplay();
    CPDate again;
    FUZZ_REQUIRE(again.ParseText(shown) && again.HoldsValue(), "the date " + Str(text) + " shown as " + Str(shown) + " is accepted");
    FUZZ_REQUIRE(again.GetYear() == date.GetYear() && again.GetMonth() == date.GetMonth() && again.GetDay() == date.GetDay(),
                 "the date " + Str(text) + " keeps its value");
}

void OrgNo(const CString& text)
{
    CPOrgNo number;
    if (!number.ParseText(text, true) || !number.HasNumber())
        return;
    for (int mode : {1, 2})
    {
        const CString shown = number.FormatText(mode);
        CPOrgNo again;
        FUZZ_REQUIRE(again.ParseText(shown, false) && again.GetDigits() == number.GetDigits(),
                     "the number " + Str(text) + " shown as " + Str(shown));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 256)
        return 0;
    // The text up to the first line end or zero, as a field would hold it.
    size_t n = 0;
    while (n < size && data[n] != '\n' && data[n] != '\r' && data[n] != 0)
        ++n;
    const CString text(reinterpret_cast<const char*>(data), static_cast<int>(n));
    Amount(text);
    Date(text);
    OrgNo(text);
    return 0;
}
