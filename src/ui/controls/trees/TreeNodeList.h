#pragma once

// The flat node lists of the program: the schedule tree of a closing, the balance-sheet and
// income-statement templates and the annual-report tree are each one ordered list of nodes in
// display order, every node carrying its depth ("level"). Parents, children, siblings and
// subtrees follow from the order and the levels. CNodeInfo is one node, CTreeNodePtrList the
// list with its navigation, its editing and its stored form ("QAT", a stamp, the count and
// the node records). The tree list box shows and edits such a list.

#include "platform/gui/Resources.h"
#include "platform/text/String.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CPCacheFile;

// Node kinds; the template text's keywords in this order.
enum : int {
    TREEKIND_ROOT = 0,
    TREEKIND_FOLDER = 1,
    TREEKIND_DOCUMENT = 2,
    TREEKIND_SUM = 3,
    TREEKIND_LINE = 4,
    TREEKIND_EMPTY = 5,
    TREEKIND_END = 6,
    TREEKIND_HIDDEN_DOCUMENT = 7,
    TREEKIND_PAGEBREAK = 8,
};
inline constexpr const char* kTreeKindKeywords = "ROT\tMAP\tDOK\tSUM\tLINJE\tTOMRAD\tSLUT\tHDOK\tSIDBRYT";

// Icon resources of the node kinds: screen forms and print forms.
inline constexpr UINT kIconOpenFolder = 9;
inline constexpr UINT kIconClosedFolder = 8;
inline constexpr UINT kIconDocument = 7;
inline constexpr UINT kIconSum = 11;
inline constexpr UINT kIconPrintOpenFolder = 17;
inline constexpr UINT kIconPrintClosedFolder = 16;
inline constexpr UINT kIconPrintDocument = 15;
inline constexpr UINT kIconPrintSum = 18;

class CTreeNodePtrList;
class CSieFile;

class CNodeInfo
{
public:
    CNodeInfo() = default;
    CNodeInfo(int level, const CString& text, int kind, int expanded, int id)
        : m_text(text), m_kind(kind), m_level(level), m_expanded(expanded), m_id(id)
    {
    }
    virtual ~CNodeInfo() = default;

    void CopyFrom(const CNodeInfo& other);

    // Fills the node from a template line: the text is field 2, the level field 1.
    virtual void InitFromTemplateLine(const CString& line);
    // The record: u16 text length, the text and a 0 byte, then kind, level, shown (written as
    // 0), expanded and id as i32. Read is false when the file failed or the record is cut off.
    virtual bool Read(CPCacheFile& file);
    virtual bool Write(CPCacheFile& file);
    // The key of FindNode: the id here, other keys in derived nodes (which override either).
    virtual bool MatchesId(int key) const { return MatchesKey(key); }
    virtual bool MatchesKey(int key) const { return key == m_id; }
    virtual bool IsShownIn(const CTreeNodePtrList& list) const { (void)list; return true; }
    // Folders: the open or closed folder; documents and sums their icons; others none.
    virtual HICON GetIcon(bool print) const;
    // The icon number GetIcon loads, 0 for none.
    UINT GetIconId(bool print) const;
    virtual HICON GetStatusIcon(bool print) const { (void)print; return nullptr; }
    virtual bool UsesWideIndent() const { return false; }

    CString m_text;
    int m_kind = -1;
    int m_level = -1;
    int m_shown = 0;
    int m_expanded = 0;
    int m_id = 0;
    uint8_t m_mark = 0;
};

// The shared end node: navigation answers it for "no such node"; it is never removed.
extern CNodeInfo g_EndNode;

// The list owns its nodes. A complete list ends with an end marker (kind 6).
class CTreeNodePtrList
{
public:
    using NodeFactory = std::function<std::unique_ptr<CNodeInfo>()>;

    CTreeNodePtrList() = default;
    CTreeNodePtrList(const CTreeNodePtrList&) = delete;
    CTreeNodePtrList& operator=(const CTreeNodePtrList&) = delete;
    virtual ~CTreeNodePtrList() = default;

    // ---- Navigation ----------------------------------------------------------------------------
    // The highest id (ids of -1 left out, at least 2) plus 1.
    virtual int GetNextId() const;
    virtual CNodeInfo* GetFirstNode() const { return GetAt(0); }
    virtual CNodeInfo* GetLastNode() const { return GetAt(GetCount() - 1); }
    virtual CNodeInfo* GetNextNode(const CNodeInfo* node) const;
    virtual CNodeInfo* GetNextSibling(const CNodeInfo* node) const;
    virtual CNodeInfo* FindNextDocument(const CNodeInfo* node, bool stopAtRoot) const;
    virtual CNodeInfo* GetPrevNode(const CNodeInfo* node) const;
    // Walking back from the node before it, the first node with a lower level; the first node
    // of the list when the walk reaches it; null for the first node or one not in the list.
    virtual CNodeInfo* GetParentNode(const CNodeInfo* node) const;

    int GetCount() const { return static_cast<int>(m_nodes.size()); }
    CNodeInfo* GetAt(int index) const;
    int IndexOf(const CNodeInfo* node) const;
    // The first node that is not an end marker and matches the key; null for key 0.
    CNodeInfo* FindNode(int key) const;
    int GetSubtreeSize(const CNodeInfo* node) const;
    CNodeInfo* GetLastDescendant(const CNodeInfo* node) const;
    bool IsDescendantOf(const CNodeInfo* node, const CNodeInfo* ancestor) const;

    // ---- Editing --------------------------------------------------------------------------------
    void Append(std::unique_ptr<CNodeInfo> node) { m_nodes.push_back(std::move(node)); }
    // Inserts after the node; false when it is not in the list (the new node is then deleted).
    bool InsertAfter(std::unique_ptr<CNodeInfo> node, const CNodeInfo* after);
    // Inserts after the node's subtree, before its trailing SUM, LINJE, TOMRAD and SIDBRYT rows.
    bool InsertAfterContent(std::unique_ptr<CNodeInfo> node, const CNodeInfo* parent);
    // Without deleting, the removed nodes go to the caller (appended to taken, when given).
    int RemoveSubtree(const CNodeInfo* node, bool deleteNodes = true,
                      std::vector<std::unique_ptr<CNodeInfo>>* taken = nullptr);
    // 1 removed, 0 not in the list, -1 for the end node.
    int RemoveNode(const CNodeInfo* node, bool deleteNode = true, std::unique_ptr<CNodeInfo>* taken = nullptr);
    // The number deleted, -1 when the list was already empty.
    int DeleteAll();

    // ---- Stored form ----------------------------------------------------------------------------
    // "QAT", the stamp, the count and the records.
    bool WriteNodes(CPCacheFile& file);
    // Empties the list first. False for a wrong magic, a count the file cannot hold, a node
    // that does not read or a file error; the nodes read before stay.
    bool ReadNodes(CPCacheFile& file, const NodeFactory& factory);
    bool LoadFromFile(const char* path, const NodeFactory& factory);
    // Only while the closing may be written; through a temporary file renamed over the path,
    // so that a failed write leaves the old file as it was.
    bool SaveToFile(const char* path, int stamp);
    static bool FileExists(const char* path);
    // Appends the nodes of a template text (one "#ROT", "#MAP", "#DOK" ... record a line, the
    // level and the text as fields 1 and 2); without a SLUT line an end node closes the list.
    // False, with the list unchanged, when the file cannot be opened.
    bool LoadTemplateText(const char* path, const NodeFactory& factory);
    void ReadTemplateLines(CSieFile& file, const NodeFactory& factory);
    int GetStamp() const { return m_stamp; }
    void SetStamp(int stamp) { m_stamp = stamp; }

protected:
    std::vector<std::unique_ptr<CNodeInfo>> m_nodes;
    int m_stamp = 0;
    mutable int m_lastIndex = 0;  // where IndexOf found a node last
};

class CWnd;

// A scope over a multi-step change of a tree list box: the box stops painting while the
// outermost scope lives and is painted anew, erased, when it ends. Nested scopes count in the
// box's redraw-nesting counter.
class CSetRedrawHandler
{
public:
    CSetRedrawHandler(CWnd* box, int& nesting);
    ~CSetRedrawHandler();
    CSetRedrawHandler(const CSetRedrawHandler&) = delete;
    CSetRedrawHandler& operator=(const CSetRedrawHandler&) = delete;

private:
    CWnd* m_box;
    int& m_nesting;
};
