// Fuzz entry point: the attachment store of a closing (bin/BlkFiles.bin).
// What must hold: reading stays within the bytes; a store that reads writes bytes that read
// back to the same items and are the bytes it was read from.

#include "FuzzSupport.h"
#include "pages/schedules/management/OleAttachments.h"

#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<COLEExCntrItem> items;
    if (!ParseAttachmentStore(bytes, items)) {
        FUZZ_REQUIRE(items.empty(), "a refused store keeps no items");
        return 0;
    }
    const std::string written = SerializeAttachmentStore(items);
    FUZZ_REQUIRE(written == bytes, "a store writes back its own bytes");
    std::vector<COLEExCntrItem> again;
    FUZZ_REQUIRE(ParseAttachmentStore(written, again), "a written store reads");
    FUZZ_REQUIRE(again == items, "a written store reads to the same items");
    return 0;
}
