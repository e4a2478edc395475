#pragma once

// The flat, indented list of the template's documents from which the user picks the standard
// documents to create. It is built from the comparison of the template with the data document,
// keeps only the rows the closing's rule framework offers, and carries the user's picks back to
// the comparison rows, from which the report controller creates the documents.

#include "platform/text/String.h"

#include <memory>
#include <vector>

class CRepDiffDoc;
class CRepDiffRub;

// One listed row: the comparison row (not owned) and its depth, 1 for a top-level document.
class CArSItem
{
public:
    CArSItem(CRepDiffRub* row, int level) : m_row(row), m_level(level) {}
    virtual ~CArSItem() = default;

    CRepDiffRub* m_row;
    int m_level;
};

class CArSTree
{
public:
    virtual ~CArSTree() = default;

    // Lists the comparison's offered rows depth first; the marks start cleared.
    void Build(CRepDiffDoc& comparison);
    void Clear();

    int GetCount() const { return static_cast<int>(m_items.size()); }
    int GetLevel(int index) const;
    bool IsTemplateOnly(int index) const;
    CString GetName(int index) const;
    CString GetDocumentId(int index) const;
    CRepDiffRub* GetRow(int index) const;

    // Selects the row for creation with every row above it, so that the new document has its
    // chapter; or with every row below it, so that a section comes with its parts.
    void MarkWithAncestors(int index);
    void MarkWithDescendants(int index);

    bool IsMarked() const { return m_marked; }
    bool HasRows() const { return m_hasRows; }

private:
    void Add(CRepDiffRub& row);
    const CArSItem* At(int index) const;

    std::vector<std::unique_ptr<CArSItem>> m_items;
    int m_marked = 0;
    int m_hasRows = 0;
    int m_depth = 0;
};
