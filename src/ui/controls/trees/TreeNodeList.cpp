/*
 * Works out parents, siblings and subtrees of a tree kept as one flat vector, by comparing levels
 * along the display order. Lookups by node pointer go through IndexOf, and the navigation and
 * editing methods build on its answer. Nodes enter from QAT records or template lines through a
 * factory, so a list can hold derived nodes. Editing leaves levels alone, so a node needs its
 * level before it is inserted.
 */
#include "ui/controls/trees/TreeNodeList.h"

#include "data/BokfData.h"
#include "data/DataHost.h"
#include "platform/gui/Wnd.h"
#include "platform/os/FileSystem.h"
#include "system/CacheFile.h"
#include "system/FileStatus.h"
#include "system/SieFile.h"

#include <algorithm>
#include <string>

namespace {

// The smallest node record: an empty text (2 + 1 bytes) and five integers.
constexpr uint64_t kMinNodeRecord = 3 + 5 * 4;

bool IsTrailingRow(int kind)
{
    return kind == TREEKIND_SUM || kind == TREEKIND_LINE || kind == TREEKIND_EMPTY || kind == TREEKIND_PAGEBREAK;
}

} // namespace

// A static object that no list owns: the removal methods compare addresses with it before anything
// else, since a unique_ptr must not delete it.
CNodeInfo g_EndNode(-1, CString(), TREEKIND_END, 1, 1);

void CNodeInfo::CopyFrom(const CNodeInfo& other)
{
    m_level = other.m_level;
    m_text = other.m_text;
    m_kind = other.m_kind;
    m_expanded = other.m_expanded;
    m_id = other.m_id;
    m_shown = other.m_shown;
    m_mark = other.m_mark;
}

UINT CNodeInfo::GetIconId(bool print) const
{
    switch (m_kind)
    {
    case TREEKIND_FOLDER:
        if (m_expanded)
            return print ? kIconPrintOpenFolder : kIconOpenFolder;
        return print ? kIconPrintClosedFolder : kIconClosedFolder;
    case TREEKIND_DOCUMENT: return print ? kIconPrintDocument : kIconDocument;
    case TREEKIND_SUM: return print ? kIconPrintSum : kIconSum;
    default: return 0;
    }
}

HICON CNodeInfo::GetIcon(bool print) const
{
    const UINT id = GetIconId(print);
    return id ? LoadIcon(nullptr, MAKEINTRESOURCE(id)) : nullptr;
}

// Kind and id are not set here: ReadTemplateLines sets the kind before this call, so an override
// can already read it, and the id after it.
void CNodeInfo::InitFromTemplateLine(const CString& line)
{
    m_text = CSieFile::GetField(line, 2);
    m_level = CSieFile::GetLongField(line, 1).GetValue();
    m_shown = 0;
    m_expanded = 1;
}

bool CNodeInfo::Read(CPCacheFile& file)
{
    // The order must match Write field for field. The int32_t casts bring negatives back: level -1
    // is stored as 0xFFFFFFFF. On false the node may be partly filled.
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
    if (!node)
        return -1;
    // Walks go node by node: the place found last and its neighbours are looked at first.
    const int count = GetCount();
    // With 4 found last, 3, 4 and 5 are tried. The remembered place is only a hint, range-checked
    // and compared by pointer, so inserting and removing need not correct it.
    for (int i = m_lastIndex - 1; i <= m_lastIndex + 1; ++i)
        if (i >= 0 && i < count && m_nodes[static_cast<size_t>(i)].get() == node)
            return m_lastIndex = i;
    for (int i = 0; i < count; ++i)
        if (m_nodes[static_cast<size_t>(i)].get() == node)
            return m_lastIndex = i;
    return -1;
}

CNodeInfo* CTreeNodePtrList::GetNextNode(const CNodeInfo* node) const
{
    const int i = IndexOf(node);
    return i < 0 ? nullptr : GetAt(i + 1);
}

CNodeInfo* CTreeNodePtrList::GetPrevNode(const CNodeInfo* node) const
{
    const int i = IndexOf(node);
    return i <= 0 ? nullptr : GetAt(i - 1);
}

CNodeInfo* CTreeNodePtrList::GetNextSibling(const CNodeInfo* node) const
{
    const int i = IndexOf(node);
    if (i < 0)
        return nullptr;
    // With levels 1, 2, 2, 1 the search from the first node passes both 2s and answers the fourth;
    // a lower level means the parent's group has ended.
    for (int k = i + 1; k < GetCount(); ++k)
    {
        CNodeInfo* n = GetAt(k);
        if (n->m_level == node->m_level)
            return n;
        if (n->m_level < node->m_level)
            return nullptr;
        if (k == GetCount() - 1)
            return n;
    }
    return nullptr;
}

CNodeInfo* CTreeNodePtrList::FindNextDocument(const CNodeInfo* node, bool stopAtRoot) const
{
    // From null the whole list is searched; after a node, never its last entry.
    int from = 0, end = GetCount();
    if (node)
    {
        const int i = IndexOf(node);
        if (i < 0)
            return nullptr;
        from = i + 1;
        end = GetCount() - 1;
    }
    for (int k = from; k < end; ++k)
    {
        CNodeInfo* n = GetAt(k);
        if (stopAtRoot && n->m_kind == TREEKIND_ROOT)
            return nullptr;
        if (n->m_kind == TREEKIND_DOCUMENT)
            return n;
    }
    return nullptr;
}

CNodeInfo* CTreeNodePtrList::GetParentNode(const CNodeInfo* node) const
{
    const int i = IndexOf(node);
    if (i <= 0)
        return nullptr;
    // Levels 0, 1, 2, 2, 1: from the fourth node the second is answered; from the fifth no lower
    // level turns up before index 0, which is then the answer without a level test.
    for (int k = i - 1; k > 0; --k)
        if (GetAt(k)->m_level < node->m_level)
            return GetAt(k);
    return GetAt(0);
}

CNodeInfo* CTreeNodePtrList::FindNode(int key) const
{
    // A fresh node has id 0, so key 0 would otherwise match a node that has not been given an id.
    if (key == 0)
        return nullptr;
    for (const auto& node : m_nodes)
        if (node->m_kind != TREEKIND_END && node->MatchesId(key))
            return node.get();
    return nullptr;
}

int CTreeNodePtrList::GetNextId() const
{
    // Makes 3 the first id in an empty list; ids 5, -1 and 9 give 10.
    int highest = 2;
    for (const auto& node : m_nodes)
        if (node->m_id != -1)
            highest = std::max(highest, node->m_id);
    return highest + 1;
}

int CTreeNodePtrList::GetSubtreeSize(const CNodeInfo* node) const
{
    if (!node)
        return 0;
    const int i = IndexOf(node);
    // Counts the node itself: levels 1, 2, 3, 2, 1 give 4 for the first. A node outside the list
    // also gives 1.
    int size = 1;
    if (i < 0)
        return size;
    for (int k = i + 1; k < GetCount(); ++k)
    {
        const CNodeInfo* n = GetAt(k);
        if (n->m_kind == TREEKIND_END || n->m_level <= node->m_level)
            break;
        ++size;
    }
    return size;
}

CNodeInfo* CTreeNodePtrList::GetLastDescendant(const CNodeInfo* node) const
{
    const int i = IndexOf(node);
    if (i < 0)
        return nullptr;
    return GetAt(i + GetSubtreeSize(node) - 1);
}

bool CTreeNodePtrList::IsDescendantOf(const CNodeInfo* node, const CNodeInfo* ancestor) const
{
    // Each step of the GetParentNode above moves to a smaller index, so the walk ends. The
    // ancestor is compared before the root test, so a root counts as one.
    for (const CNodeInfo* p = GetParentNode(node); p; p = GetParentNode(p))
    {
        if (p == ancestor)
            return true;
        if (p->m_kind == TREEKIND_ROOT || p->m_kind == TREEKIND_END)
            return false;
    }
    return false;
}

bool CTreeNodePtrList::InsertAfter(std::unique_ptr<CNodeInfo> node, const CNodeInfo* after)
{
    const int i = IndexOf(after);
    if (i < 0)
        return false;
    m_nodes.insert(m_nodes.begin() + i + 1, std::move(node));
    return true;
}

bool CTreeNodePtrList::InsertAfterContent(std::unique_ptr<CNodeInfo> node, const CNodeInfo* parent)
{
    const int i = IndexOf(parent);
    if (i < 0)
        return false;
    // Folder at 3, documents at 4 and 5, sum at 6: the subtree size 4 gives 6, the sum is stepped
    // over to 5, and the new node goes in at 6, above the sum.
    int at = i + GetSubtreeSize(parent) - 1;
    while (at >= 0 && IsTrailingRow(GetAt(at)->m_kind))
        --at;
    if (at < 0)
        at = i;
    m_nodes.insert(m_nodes.begin() + at + 1, std::move(node));
    return true;
}

// Removes the one node only; nodes that lay below it keep their levels and fall to whatever now
// precedes them.
int CTreeNodePtrList::RemoveNode(const CNodeInfo* node, bool deleteNode, std::unique_ptr<CNodeInfo>* taken)
{
    if (node == &g_EndNode)
        return -1;
    const int i = IndexOf(node);
    if (i < 0)
        return 0;
    // Taken out first, so that a node's destructor sees a list without itself.
    std::unique_ptr<CNodeInfo> out = std::move(m_nodes[static_cast<size_t>(i)]);
    m_nodes.erase(m_nodes.begin() + i);
    // Without taken the node is released undeleted, and the caller's raw pointer is what is left
    // to delete it by.
    if (!deleteNode)
    {
        if (taken)
            *taken = std::move(out);
        else
            (void)out.release();
    }
    return 1;
}

int CTreeNodePtrList::RemoveSubtree(const CNodeInfo* node, bool deleteNodes, std::vector<std::unique_ptr<CNodeInfo>>* taken)
{
    if (node == &g_EndNode)
        return -1;
    const int i = IndexOf(node);
    if (i < 0)
        return 0;
    // Measured before any node is moved out, because the emptied slots are null and GetSubtreeSize
    // reads through them.
    const int size = GetSubtreeSize(node);
    std::vector<std::unique_ptr<CNodeInfo>> out;
    for (int k = 0; k < size; ++k)
        out.push_back(std::move(m_nodes[static_cast<size_t>(i + k)]));
    m_nodes.erase(m_nodes.begin() + i, m_nodes.begin() + i + size);
    if (!deleteNodes)
    {
        for (auto& n : out)
            if (taken)
                taken->push_back(std::move(n));
            else
                (void)n.release();
    }
    return size;
}

int CTreeNodePtrList::DeleteAll()
{
    if (m_nodes.empty())
        return -1;
    const int n = GetCount();
    // Swapped out first, so that node destructors meet an already empty list.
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
    // Read as signed, so 0xFFFFFFFF becomes -1 and is refused. A record takes at least 23 bytes,
    // so a count of 100 needs 2300 bytes left.
    const auto count = static_cast<int32_t>(file.ReadInt());
    // A count the bytes left cannot hold is refused before anything is made.
    if (!file.IsOk() || count < 0 || static_cast<uint64_t>(count) * kMinNodeRecord > file.GetRemaining())
        return false;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<CNodeInfo> node = factory ? factory() : std::make_unique<CNodeInfo>();
        if (!node->Read(file))
            return false;
        m_nodes.push_back(std::move(node));
    }
    return file.IsOk();
}

// A file that does not open leaves the list as it was; once ReadNodes runs, the old nodes are gone
// even when it fails.
bool CTreeNodePtrList::LoadFromFile(const char* path, const NodeFactory& factory)
{
    CPCacheFile file;
    if (!path || !file.Open(path, CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite))
        return false;
    file.EnableReadCache();
    const bool ok = ReadNodes(file, factory);
    file.Close();
    return ok;
}

bool CTreeNodePtrList::SaveToFile(const char* path, int stamp)
{
    if (!path || GetBokfData().IsWriteProtected())
        return false;
    const CString temporary = CString(path) + ".ny";
    CPCacheFile file;
    if (!file.Open(temporary, CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary | CFile::shareDenyWrite))
        return false;
    file.EnableWriteCache();
    // The stamp must be set before WriteNodes, which stores it; it keeps the new value even when
    // the save fails.
    m_stamp = stamp;
    bool ok = WriteNodes(file);
    // Close stands first so that it runs even after a failed write, and before the rename, because
    // cached bytes may still be waiting to be written.
    ok = file.Close() && ok && file.IsOk();
    if (!ok || !MoveFileEx(temporary, path, MOVEFILE_REPLACE_EXISTING))
    {
        DeleteFile(temporary);
        return false;
    }
    return true;
}

bool CTreeNodePtrList::FileExists(const char* path)
{
    CPFileStatus status;
    return path && GetFileStatus(path, status);
}

bool CTreeNodePtrList::LoadTemplateText(const char* path, const NodeFactory& factory)
{
    CSieFile file(true);
    if (!file.OpenRead(path))
        return false;
    ReadTemplateLines(file, factory);
    return true;
}

void CTreeNodePtrList::ReadTemplateLines(CSieFile& file, const NodeFactory& factory)
{
    auto make = [&]() { return factory ? factory() : std::make_unique<CNodeInfo>(); };
    bool sawEnd = false;
    CString line;
    while (file.ReadLine(line))
    {
        // The keyword's position is the kind: DOK gives 2. HDOK gives 7 and is stored as an
        // ordinary document; a negative index skips the line.
        int kind = CSieFile::KeywordIndex(line, kTreeKindKeywords);
        if (kind == TREEKIND_HIDDEN_DOCUMENT)
            kind = TREEKIND_DOCUMENT;
        if (kind < 0 || kind > TREEKIND_PAGEBREAK)
            continue;
        std::unique_ptr<CNodeInfo> node = make();
        node->m_kind = kind;
        node->InitFromTemplateLine(line);
        node->m_id = GetNextId();
        sawEnd = sawEnd || kind == TREEKIND_END;
        Append(std::move(node));
    }
    if (sawEnd)
        return;
    std::unique_ptr<CNodeInfo> end = make();
    end->m_kind = TREEKIND_END;
    end->m_level = -1;
    end->m_shown = 0;
    end->m_expanded = 0;
    end->m_id = GetNextId();
    Append(std::move(end));
}

CSetRedrawHandler::CSetRedrawHandler(CWnd* box, int& nesting) : m_box(box), m_nesting(nesting)
{
    if (m_box && m_box->m_hWnd)
        m_box->SendMessage(WM_SETREDRAW, FALSE, 0);
    ++m_nesting;
}

CSetRedrawHandler::~CSetRedrawHandler()
{
    // With two nested scopes the inner one takes the count from 2 to 1 and returns; the outer one
    // reaches 0 and repaints. The handle is tested again because the window may have gone
    // meanwhile.
    --m_nesting;
    if (m_nesting > 0 || !m_box || !m_box->m_hWnd)
        return;
    m_box->SendMessage(WM_SETREDRAW, TRUE, 0);
    m_box->Invalidate(TRUE);
}
