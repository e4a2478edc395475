/*
 * Holds a tree as a flat, owning list in which a node's place in the tree follows from its
 * position and its level. Searches go through the list from the front, and insertion and removal
 * find their place by the node's address. WriteNodes and ReadNodes store a tag, a stamp, a count
 * and then the nodes, whose fields CNodeInfo reads back in the order it wrote them.
 */
#include "schedules/framework/TreeNodeList.h"

#include "system/CacheFile.h"

#include <algorithm>

namespace {

// The smallest node record: an empty text (2 + 1 bytes) and five integers.
constexpr uint64_t kMinNodeRecord = 3 + 5 * 4;

} // namespace

bool CNodeInfo::Read(CPCacheFile& file)
{
    m_text = file.ReadString();
    m_kind = static_cast<int32_t>(file.ReadInt());
    m_level = static_cast<int32_t>(file.ReadInt());
    m_shown = static_cast<int32_t>(file.ReadInt());
    m_expanded = static_cast<int32_t>(file.ReadInt());
    m_id = static_cast<int32_t>(file.ReadInt());
    return file.IsOk();
}

bool CNodeInfo::Write(CPCacheFile& file)
{
    file.WriteString(m_text);
    file.WriteInt(static_cast<uint32_t>(m_kind));
    file.WriteInt(static_cast<uint32_t>(m_level));
    // The shown field keeps its place in the record but is stored as 0, so a node read back starts
    // with m_shown at 0.
    file.WriteInt(0);
    file.WriteInt(static_cast<uint32_t>(m_expanded));
    file.WriteInt(static_cast<uint32_t>(m_id));
    return file.IsOk();
}

CNodeInfo* CTreeNodePtrList::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_nodes[static_cast<size_t>(index)].get();
}

int CTreeNodePtrList::IndexOf(const CNodeInfo* node) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_nodes[static_cast<size_t>(i)].get() == node)
            return i;
    return -1;
}

CNodeInfo* CTreeNodePtrList::GetNextNode(const CNodeInfo* node) const
{
    const int i = IndexOf(node);
    return i < 0 ? nullptr : GetAt(i + 1);
}

// Walks back from the node to the nearest one with a lower level. With levels 0, 1, 2, 2 the
// parent of the last node is the one at index 1. When none is found the first node is returned
// whatever its level; the first node itself has no parent.
CNodeInfo* CTreeNodePtrList::GetParentNode(const CNodeInfo* node) const
{
    const int i = IndexOf(node);
    if (i <= 0)
        return nullptr;
    for (int k = i - 1; k > 0; --k)
        if (GetAt(k)->m_level < node->m_level)
            return GetAt(k);
    return GetAt(0);
}

CNodeInfo* CTreeNodePtrList::FindNode(int key) const
{
    // Key 0 finds nothing, so a node whose key is 0 cannot be reached this way.
    if (key == 0)
        return nullptr;
    for (const auto& node : m_nodes)
        if (node->m_kind != TREEKIND_END && node->MatchesKey(key))
            return node.get();
    return nullptr;
}

int CTreeNodePtrList::GetNextId() const
{
    // Starting from 2 makes 3 the lowest id given out; nodes with id -1 do not count. The ids 5
    // and -1 give 6.
    int highest = 2;
    for (const auto& node : m_nodes)
        if (node->m_id != -1)
            highest = std::max(highest, node->m_id);
    return highest + 1;
}

// When the node to insert after is not in the list, nothing is inserted and the new node is
// destroyed with the parameter.
bool CTreeNodePtrList::InsertAfter(std::unique_ptr<CNodeInfo> node, const CNodeInfo* after)
{
    const int i = IndexOf(after);
    if (i < 0)
        return false;
    m_nodes.insert(m_nodes.begin() + i + 1, std::move(node));
    return true;
}

bool CTreeNodePtrList::RemoveNode(const CNodeInfo* node)
{
    const int i = IndexOf(node);
    if (i < 0)
        return false;
    // Taken out first, so that a node's destructor sees a list without itself.
    std::unique_ptr<CNodeInfo> taken = std::move(m_nodes[static_cast<size_t>(i)]);
    m_nodes.erase(m_nodes.begin() + i);
    return true;
}

int CTreeNodePtrList::DeleteAll()
{
    if (m_nodes.empty())
        return -1;
    const int n = GetCount();
    // The nodes are swapped out before they are destroyed, so their destructors see an empty list.
    // The result is the number deleted, or -1 when there was nothing to delete.
    std::vector<std::unique_ptr<CNodeInfo>> taken;
    taken.swap(m_nodes);
    taken.clear();
    return n;
}

bool CTreeNodePtrList::WriteNodes(CPCacheFile& file)
{
    file.WriteString("QAT");
    file.WriteInt(static_cast<uint32_t>(m_stamp));
    file.WriteInt(static_cast<uint32_t>(GetCount()));
    for (const auto& node : m_nodes)
        node->Write(file);
    return file.IsOk();
}

bool CTreeNodePtrList::ReadNodes(CPCacheFile& file, const NodeFactory& factory)
{
    DeleteAll();
    if (file.ReadString() != "QAT" || !file.IsOk())
        return false;
    m_stamp = static_cast<int32_t>(file.ReadInt());
    const auto count = static_cast<int32_t>(file.ReadInt());
    // The count is checked against the bytes left before a node is created: ten nodes need at
    // least 230 bytes. The product is taken in 64 bits, so a large count cannot overflow it.
    if (!file.IsOk() || count < 0 || static_cast<uint64_t>(count) * kMinNodeRecord > file.GetRemaining())
        return false;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<CNodeInfo> node = factory ? factory() : std::make_unique<CNodeInfo>();
        // A failure here leaves the nodes read so far in the list.
        if (!node->Read(file))
            return false;
        m_nodes.push_back(std::move(node));
    }
    return file.IsOk();
}
