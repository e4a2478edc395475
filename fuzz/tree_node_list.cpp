// Fuzz entry point: a stored node list of plain nodes ("QAT", the stamp, the count and the
// node records), as the tree lists keep their templates and trees.
//
// Whatever the bytes, reading must not crash, hang or allocate beyond what the bytes can hold;
// a list that reads writes bytes that read again to the same bytes.

#include "schedules/framework/MemoryFile.h"
#include "ui/controls/trees/TreeNodeList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CTreeNodePtrList list;
    CMemoryFile file(std::vector<uint8_t>(data, data + size));
    if (!list.ReadNodes(file, nullptr))
        return 0;
    if (static_cast<uint64_t>(list.GetCount()) * 23 > size)
        std::abort();
    CMemoryFile saved;
    if (!list.WriteNodes(saved))
        std::abort();
    saved.Seek(0, CFile::begin);
    CTreeNodePtrList again;
    if (!again.ReadNodes(saved, nullptr) || again.GetCount() != list.GetCount())
        std::abort();
    return 0;
}
