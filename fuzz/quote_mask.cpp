// Fuzz entry point for the quote mask of SIE lines: one 0 or 1 per character, whatever the text.
#include "FuzzSupport.h"

#include "values/StrUtil.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t length = std::strlen(text.c_str());
    std::unique_ptr<int[]> mask(QuoteMask(text.c_str()));
    FUZZ_REQUIRE((mask == nullptr) == (length == 0), "a mask for an empty text, or none for a text");
    for (size_t i = 0; i < length; ++i)
        FUZZ_REQUIRE(mask[i] == 0 || mask[i] == 1, "a mask value other than 0 or 1");
    return 0;
}
