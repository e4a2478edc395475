#pragma once

// The column-definition grid of the document dialog: one row per table column of the document
// (heading, year, type, width in percent), over the controller's document layout record.
//
// NOTE: this is the interface the document dialog relies on. Until the grid itself is built
// the class keeps the definitions in memory only and shows no window.

#include <vector>

#include "platform/gui/Wnd.h"
#include "platform/text/String.h"

struct CArDocumentLayout;

// One column of the document's table.
struct CArDefAltRad
{
    CString heading;
    CString year;
    int type = -1;   // the table's column-type code; -1 until set
    int width = -1;  // percent; 0 lets the normalisation compute it; -1 until set
};

class CArDefAltGrid
{
public:
    // One definition per column of the record's four lists; the widths normalised.
    explicit CArDefAltGrid(const CArDocumentLayout& columns);
    virtual ~CArDefAltGrid();
    CArDefAltGrid(const CArDefAltGrid&) = delete;
    CArDefAltGrid& operator=(const CArDefAltGrid&) = delete;

    // Takes the place of the dialog's control (1164 by default) and lays the grid out.
    virtual BOOL Initialise(CWnd* parent, UINT controlId = 1164);

    // The visible count n; hidden definitions beyond n come back when n grows.
    void SetColumnCount(int count);
    int GetColumnCount() const { return m_count; }
    // The first n definitions are what the host reads back on OK.
    const CArDefAltRad& GetDefinition(int index) const { return m_definitions[static_cast<size_t>(index)]; }

    // Commands 506 and 505 passed on by the host.
    void InsertDefinitionRow();
    void DeleteDefinitionRow();

    // Whether a cell is being edited; ends it (storing it); closes an open drop-down.
    virtual bool IsEditingCell() const;
    virtual void EndCellEdit();
    virtual void CloseDropDown();

    // The grid window (null before `Initialise` or without a window).
    virtual CWnd* GetWindow() { return nullptr; }

protected:
    std::vector<CArDefAltRad> m_definitions;
    int m_count = 0;
};
