// Fuzz entry point: the schedule-tree section of the closing file (the node list and its
// schedule nodes with their link slots).
//
// The first byte picks the format level (4 to 133), the rest is the section. Whatever the
// bytes, reading must not crash, hang or allocate beyond what the bytes can hold; a list that
// reads writes bytes that read again.

#include "data/ClosingFileValues.h"
#include "schedules/framework/MemoryFile.h"
#include "schedules/framework/ScheduleTree.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Nodes read here own no schedule.
std::unique_ptr<CNodeInfo> MakeNode()
{
    return std::make_unique<CBilageNodeInfo>();
}

void Forget(CTreeNodePtrList& list)
{
    for (int i = 0; i < list.GetCount(); ++i)
        static_cast<CBilageNodeInfo*>(list.GetAt(i))->m_scheduleType = -1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    SetCurrentReadLevel(4 + data[0] % 130);
    CTreeNodePtrList list;
    CMemoryFile file(std::vector<uint8_t>(data + 1, data + size));
    const bool ok = list.ReadNodes(file, &MakeNode);
    SetCurrentReadLevel(-1);
    Forget(list);
    if (!ok)
        return 0;
    CMemoryFile saved;
    if (!list.WriteNodes(saved))
        std::abort();
    saved.Seek(0, CFile::begin);
    CTreeNodePtrList again;
    if (!again.ReadNodes(saved, &MakeNode))
        std::abort();
    Forget(again);
    return 0;
}
