// Fuzz entry point for the test-script reader of the program's test runner: a script is read
// or refused; a script that reads gives the same steps when read again.
#include "FuzzSupport.h"
#include "program/TestScriptRunner.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<TestScriptStep> steps, again;
    CString error;
    if (!ParseTestScript(text, steps, error))
    {
        FUZZ_REQUIRE(steps.empty(), "a refused script kept steps");
        return 0;
    }
    FUZZ_REQUIRE(ParseTestScript(text, again, error), "the reader is not stable");
    FUZZ_REQUIRE(again.size() == steps.size(), "the reader is not stable");
    for (size_t i = 0; i < steps.size(); ++i)
        FUZZ_REQUIRE(again[i].verb == steps[i].verb && again[i].args.size() == steps[i].args.size(), "the reader is not stable");
    return 0;
}
