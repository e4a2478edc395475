#pragma once

// The flat node lists the schedule framework reads: the schedule tree and the statement
// templates are each one ordered list of nodes in display order, every node carrying its depth.
// Parents, children and subtrees follow from the order and the levels. This is the part of the
// node lists that the schedules need: the node, navigation, search and the stored form.

#include "platform/text/String.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CPCacheFile;

// Node kinds.
enum : int {
    TREEKIND_ROOT = 0,
    TREEKIND_FOLDER = 1,
    TREEKIND_DOCUMENT = 2,
    TREEKIND_SUM = 3,
    TREEKIND_LINE = 4,
    TREEKIND_EMPTY = 5,
    TREEKIND_END = 6,
};

class CNodeInfo
{
public:
    CNodeInfo() = default;
    CNodeInfo(int level, const CString& text, int kind, int expanded, int id)
        : m_text(text), m_kind(kind), m_level(level), m_expanded(expanded), m_id(id)
    {
    }
    virtual ~CNodeInfo() = default;

    // The record: u16 text length, the text and a 0 byte, then kind, level, shown (written as
    // 0), expanded and id as i32. Read is false when the file failed or the record is cut off.
    virtual bool Read(CPCacheFile& file);
    virtual bool Write(CPCacheFile& file);
    // The key of FindNode: the id here, other keys in derived nodes.
    virtual bool MatchesKey(int key) const { return key == m_id; }

    CString m_text;
    int m_kind = -1;
    int m_level = -1;
    int m_shown = 0;
    int m_expanded = 0;
    int m_id = 0;
    uint8_t m_mark = 0;
};

// The list owns its nodes. A complete list ends with an end marker (kind 6).
class CTreeNodePtrList
{
public:
    using NodeFactory = std::function<std::unique_ptr<CNodeInfo>()>;

    CTreeNodePtrList() = default;
    CTreeNodePtrList(const CTreeNodePtrList&) = delete;
    CTreeNodePtrList& operator=(const CTreeNodePtrList&) = delete;
    virtual ~CTreeNodePtrList() = default;

    int GetCount() const { return static_cast<int>(m_nodes.size()); }
    CNodeInfo* GetAt(int index) const;
    int IndexOf(const CNodeInfo* node) const;
    CNodeInfo* GetFirstNode() const { return GetAt(0); }
    CNodeInfo* GetNextNode(const CNodeInfo* node) const;
    // Walking back from the node before it, the first node with a lower level; the first node
    // of the list when the walk reaches it; null for the first node or one not in the list.
    CNodeInfo* GetParentNode(const CNodeInfo* node) const;
    // The first node that is not an end marker and matches the key; null for key 0.
    CNodeInfo* FindNode(int key) const;
    // The highest id (at least 2) plus 1.
    int GetNextId() const;

    void Append(std::unique_ptr<CNodeInfo> node) { m_nodes.push_back(std::move(node)); }
    // Inserts after the node; false when it is not in the list.
    bool InsertAfter(std::unique_ptr<CNodeInfo> node, const CNodeInfo* after);
    // Removes and deletes the node; false when it is not in the list.
    bool RemoveNode(const CNodeInfo* node);
    // The number deleted, -1 when the list was already empty.
    int DeleteAll();

    // "QAT", the stamp, the count and the records.
    bool WriteNodes(CPCacheFile& file);
    // Empties the list first. False for a wrong magic, a count the file cannot hold, a node
    // that does not read or a file error; the nodes read before stay.
    bool ReadNodes(CPCacheFile& file, const NodeFactory& factory);
    int GetStamp() const { return m_stamp; }
    void SetStamp(int stamp) { m_stamp = stamp; }

protected:
    std::vector<std::unique_ptr<CNodeInfo>> m_nodes;
    int m_stamp = 0;
};
