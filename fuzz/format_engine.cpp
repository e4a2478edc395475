// The format engine: any pattern formats with values of every kind without fault and to the
// same text each time; a pattern without a conversion is its own text.

#include "FuzzSupport.h"

#include "values/Date.h"
#include "values/Num.h"
#include "values/OrgNo.h"
#include "values/StrFormat.h"

namespace {

CString FormatAll(const char* pattern)
{
    CNum2 amount(1234567.5);
    CPDate date(2013, 12, 31);
    CPOrgNo orgNo;
    orgNo.ParseText("556036-0793", false);
    CPFContainer holders[] = {CPFContainer(42),
                              CPFContainer("Företagskonto"),
                              CPFContainer::FromDouble(-0.125),
                              CPFContainer::FromLong(-2147483647),
                              CPFContainer(static_cast<short>(-7)),
                              CPFContainer('x'),
                              CPFContainer(amount),
                              CPFContainer(date),
                              CPFContainer(orgNo),
                              CPFContainer(nullptr)};
    constexpr int count = static_cast<int>(std::size(holders));
    CPFContainer* pointers[count + 1];
    for (int i = 0; i < count; ++i)
        pointers[i] = &holders[i];
    pointers[count] = nullptr;
    CString result;
    return FormatTypedArgs(result, pattern, pointers, count);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    const std::string pattern(reinterpret_cast<const char*>(data), size);
    const CString first = FormatAll(pattern.c_str());
    FUZZ_REQUIRE(FormatAll(pattern.c_str()) == first, "a pattern formats the same twice");
    const std::string head = pattern.substr(0, pattern.find('\0'));
    if (head.find('%') == std::string::npos)
        FUZZ_REQUIRE(first == head.c_str(), "a pattern without conversions is its own text");
    return 0;
}
