// Fuzz entry point for the column layout texts that lists keep in the settings: the first byte
// is the header's column count, the rest the stored text.
#include "FuzzSupport.h"

#include "ui/controls/PListHeader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    int columns = data[0] % 16;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    CListLayoutText layout;
    if (!ParseListLayoutText(text.c_str(), columns, layout))
        return 0;
    FUZZ_REQUIRE(layout.count == columns, "a layout for another column count was taken");
    FUZZ_REQUIRE(layout.widths.empty() || static_cast<int>(layout.widths.size()) == columns,
                 "not one width per column");
    for (int w : layout.widths)
        FUZZ_REQUIRE(w >= 0 && w <= 32767, "a stored width outside 0 to 32767");
    return 0;
}
