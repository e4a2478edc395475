#pragma once

// The comparison of the program's report template with a closing's data document, heading by
// heading and by name, and the merge that brings the headings the user selected and the
// template's new wording alternatives into the data document.

#include "report/ReportDoc.h"

#include <memory>
#include <vector>

class CRepDiffRub
{
public:
    virtual ~CRepDiffRub() = default;

    int GetSubRowCount() const { return static_cast<int>(m_subRows.size()); }
    // 0 is the row itself, then its sub-rows with theirs, depth first.
    CRepDiffRub* GetSubRowAt(int n);
    int CountAll() const;
    CRepDiffRub* AddSubRow(std::unique_ptr<CRepDiffRub> row);

    bool HasXbrlAlternative() const;
    bool IsXbrlExportOnly() const;
    bool HasK2Alternative() const;
    bool IsK2OnlyRow() const;

    std::vector<std::unique_ptr<CRepDiffRub>> m_subRows;
    CRepDiffRub* m_parent = nullptr;
    CReportRub* m_templateHeading = nullptr;
    bool m_found = false;
    bool m_templateOnly = true;
    bool m_selected = false;
    int m_currentIndex = -1;
};

class CRepDiffDoc
{
public:
    void Clear() { m_rows.clear(); }
    void Compare(CReportDoc* templateDocument, CReportDoc* dataDocument);
    void Recompare();
    // Copies the selected template-only headings and merges the found ones.
    void ApplyTemplate();
    void ApplySubHeadings(CReportRub& dataHeading, CRepDiffRub& row);

    int GetRowCount() const;
    CRepDiffRub* GetRowAt(int n);
    CRepDiffRub* AddRow(std::unique_ptr<CRepDiffRub> row);
    int GetTopRowCount() const { return static_cast<int>(m_rows.size()); }
    CRepDiffRub* GetTopRow(int i) const { return m_rows[static_cast<size_t>(i)].get(); }

    CReportDoc* m_templateDocument = nullptr;
    CReportDoc* m_dataDocument = nullptr;
    std::vector<std::unique_ptr<CRepDiffRub>> m_rows;
    std::vector<CRepDiffRub*> m_editorRows;
    int m_editorIndex1 = -1;
    int m_editorIndex2 = -1;

private:
    void MergeFound(CReportRub& templateHeading, CReportRub& dataHeading, CRepDiffRub& row);
};
