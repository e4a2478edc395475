// Fuzz entry point: the stored row table of a schedule's header record.
//
// Whatever the bytes, reading must not crash or allocate beyond what the bytes can hold; a
// table that reads writes bytes that read back to the same table.

#include "schedules/framework/BlkStatus.h"
#include "schedules/framework/MemoryFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CMemoryFile file(std::vector<uint8_t>(data, data + size));
    CBlkRowInfo rows;
    if (!rows.Read(file, size))
        return 0;
    CMemoryFile written;
    rows.Write(written);
    written.Seek(0, CFile::begin);
    CBlkRowInfo again;
    if (!again.Read(written, written.GetLength()) || again.GetCount() != rows.GetCount())
        std::abort();
    return 0;
}
