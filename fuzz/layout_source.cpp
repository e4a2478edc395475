// Fuzz entry point: the text form of the schedule layouts.
//
// Whatever the text, compiling must not crash; a text that compiles gives resource bytes that
// the layout reader takes.

#include "schedules/framework/layout/LayoutResource.h"
#include "schedules/framework/layout/LayoutSource.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CompiledLayout layout;
    std::string error;
    if (!CompileLayoutSource(std::string(reinterpret_cast<const char*>(data), size), "fuzz.lay", layout, error))
        return 0;
    RawLayout raw;
    if (!ParseLayoutResource(layout.bytes.data(), layout.bytes.size(), raw))
        std::abort();
    return 0;
}
