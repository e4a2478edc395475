#pragma once

// CAltGrid: the grid window of the annual-report editor's table. It shows its CAltGridData with
// the report's table text styles (heading row, sum rows, subtotal rows, other rows, then the
// row's and the cell's own attributes), answers the format marks its cell edit draws, leaves
// Ctrl+Enter to the editor's line-break command, and on attaching its data creates its cell
// edit and the note list.

#include "ui/controls/grids/PGrid.h"

class CAltGridData;
class CPArGridGXEditControl2;
class CPGridCombo;

class CAltGrid : public CPGrid
{
public:
    CAltGrid();
    ~CAltGrid() override;

    int AttachData(CWnd* dialog, int controlId, CPGridData* data, CErrorWarningHandler* owner) override;
    BOOL ProcessKeys(CWnd* sender, UINT message, UINT key, UINT repeat, UINT flags) override;
    BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGridCellStyle& style, int mode, int valueType) override;
    // Data coordinates (row 0 the column headings); false when there is no mark.
    bool GetFormatMarks(int row, int col, bool& cellMark, bool& rowMark);

    CAltGridData* GetAltData() const { return m_pAltData; }
    CPArGridGXEditControl2* GetEdit() const { return m_pAltEdit; }
    CPGridCombo* GetNoteList() const { return m_pNoteList; }

private:
    CAltGridData* m_pAltData = nullptr;
    CPArGridGXEditControl2* m_pAltEdit = nullptr;  // owned by the kit's registry
    CPGridCombo* m_pNoteList = nullptr;            // likewise
};
