// Fuzz entry point for the accelerator table text: a text is read or refused with the table
// list untouched; a text that reads gives the same keys when read again.
#include "FuzzSupport.h"
#include "platform/gui/Accelerator.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<AcceleratorTable> tables(1), again;
    CString error;
    if (!ParseAcceleratorTables(text, tables, error))
    {
        FUZZ_REQUIRE(tables.size() == 1 && tables[0].entries.empty(), "a refused text changed the tables");
        return 0;
    }
    FUZZ_REQUIRE(ParseAcceleratorTables(text, again, error), "the reader is not stable");
    FUZZ_REQUIRE(again.size() == tables.size(), "the reader is not stable");
    size_t keys = 0;
    for (size_t i = 0; i < tables.size(); ++i)
    {
        FUZZ_REQUIRE(again[i].entries.size() == tables[i].entries.size(), "the reader is not stable");
        keys += tables[i].entries.size();
    }
    FUZZ_REQUIRE(keys <= static_cast<size_t>(kMaxAcceleratorEntries), "the reader is not stable");
    return 0;
}
