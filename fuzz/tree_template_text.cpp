// Fuzz entry point: a tree template text (SIE-style records "#ROT", "#MAP", "#DOK" ... with the
// level and the text as fields), read into a node list.
//
// Whatever the bytes, reading must not crash or hang; the list always ends with an end node
// or holds the SLUT line read.

#include "system/SieFile.h"
#include "ui/controls/trees/TreeNodeList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CSieFile file(false);
    file.OpenBytes(std::string(reinterpret_cast<const char*>(data), size));
    CTreeNodePtrList list;
    list.ReadTemplateLines(file, nullptr);
    if (list.GetCount() < 1)
        std::abort();
    for (int i = 0; i < list.GetCount(); ++i)
        (void)CSieFile::GetField(list.GetAt(i)->m_text, 3);
    return 0;
}
