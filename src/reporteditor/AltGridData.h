#pragma once

// CAltGridData: the data behind the annual-report editor's table grid. It shows one table item
// of the alternative the controller shows: grid row 0 holds the column headings, rows 1 to R the
// table's rows and row R + 1 an extra row (typing there appends a row; in the two equity-change
// documents of a K2 annual closing it shows what is still to be distributed). Every read and
// write goes through the controller; the locks that K2 and the XBRL tagging put on a table are
// the read-only rules, tried in order.

#include "report/RepNoteList.h"
#include "values/Num.h"
#include "ui/controls/grids/PGridData.h"

#include <vector>

class CArCtrl;
class CPGridCombo;
class CRepTabell;
class CReportAlt;

// Grid cell control ids of the table grid: the note list and the cell edit.
inline constexpr int kAltGridNoteListId = 63101;
inline constexpr int kAltGridEditId = 64160;

// Column type codes of report tables.
inline constexpr int kColTypeText = 63040;
inline constexpr int kColTypeNumber1 = 63080;
inline constexpr int kColTypeNumber2 = 63081;
inline constexpr int kColTypeNumberText = 63099;
inline constexpr int kColTypeNoteRef = 63101;

class CAltGridData : public CPGridData, public CRepNoteListTarget
{
public:
    CAltGridData();
    ~CAltGridData() override;

    // ---- The grid data's operations --------------------------------------------------------
    int GetRowCount() override;
    int GetColCount() override;
    CString& GetCellText(CString& text, int row, int col) override;
    bool StoreCellText(int row, int col, const CString& text) override;
    bool IsReadOnly(int row, int col) override;
    bool HasVerticalScrollBar() override { return false; }
    bool HasHorizontalScrollBar() override { return false; }
    void AddCellMenuItems(int row, int col) override;
    int GetFitMode() override { return 3; }
    int GetColumnPercent(int col) override;
    int GetMinColumnWidth(int col) override;
    int GetMaxColumnWidth(int col) override;
    // Reads the table's widths and types, normalises them and redraws; also reads the INI
    // switch that lifts the lock of the salary and staff-count rows.
    bool LoadColumnWidths() override;
    bool AutoFitRowHeights() override { return GetRowCount() > 0 && GetColCount() > 0; }
    COLORREF GetCellTextColor(int row, int col) override;
    COLORREF GetEditableCellColor(int row, int col) override;
    COLORREF GetReadOnlyCellColor(int row, int col) override;
    int GetCellControl(int row, int col) override;
    CString& GetChoiceList(CString& text, int row, int col) override;

    // ---- Added: the cell text in either language (primary 1 Swedish, 0 English) -------------
    virtual int SetCellTextEx(int row, int col, const char* text, int primary);
    CString GetCellTextEx(int row, int col, int primary);

    // ---- The editor's operations --------------------------------------------------------------
    void SetController(CArCtrl* controller);
    CArCtrl* GetController() const { return m_controller; }
    // The shown table; null when the item at the table index is none.
    CRepTabell* GetTable() const { return Table(); }
    void SetTableIndex(int index) { m_tableIndex = index; }
    int GetTableIndex() const { return m_tableIndex; }
    void SetNoteList(CPGridCombo* list) { m_noteList = list; }
    CPGridCombo* GetNoteList() const { return m_noteList; }
    void FillNoteList();
    void RefreshEquityDifferences();
    // 1 when the controller inserted (deleted); the current-cell forms act on the grid's current row.
    int InsertRowAtCurrent();
    int DeleteCurrentRow();
    int InsertRowAt(int row);
    int DeleteRowAt(int row);
    bool CanInsertRow(int row);
    bool CanDeleteRow(int row);
    bool IsRowK2Locked(int row);
    bool IsXbrlTupleTable();

    // Whether the cell (or, in row 0, the column heading) and its row carry font attributes of
    // their own; false for cells outside the table.
    bool GetFormatMarks(int row, int col, bool& cellMark, bool& rowMark);

    // ---- Equity tables -------------------------------------------------------------------------
    bool IsEquityTable();
    void FillEquityBoundaryRows();
    // The equity component an XBRL row name of the document stands for, empty for none;
    // closing tells whether the closing (current-year) amount is meant.
    static CString MapEquityElement(const char* documentId, const CString& name, bool& closing);
    // For col -1 every column 1 to 8.
    void ComputeDifference(int col);
    CNum6 SumRow(int row, int last);
    CNum6 SumColumn(int col, int last);
    const CString& GetDifferenceText(int col) const { return m_differences[col >= 1 && col <= 8 ? col - 1 : 0]; }

    // The note list's items as the list holds them.
    struct NoteItem
    {
        CString text;
        CString documentId;
    };
    const std::vector<NoteItem>& GetNoteItems() const { return m_notes; }

    // CRepNoteListTarget
    void AddItem(const CString& text, const CString& value) override;

protected:
    CRepTabell* Table() const;
    CReportAlt* Alternative() const;
    CString DocumentId() const;
    bool IsDocument(const char* id) const;
    // Not a K2 annual closing, or the alternative is free of the XBRL locks.
    bool IsUnrestricted() const;
    bool IsFreeAlternative() const;
    bool CellHasXbrlElement(int tableRow, int col) const;
    CString RowXbrlName(int tableRow) const;
    // Whether the cell's text must be one of its row's choices.
    bool IsRestrictedCell(int row, int col) const;
    CString ChoicesOf(int row, int col) const;
    int TableRowCount() const;
    CNum6 CellNumber(int row, int col);

    // ---- Members, in order ------------------------------------------------------------------
    int m_tableIndex = -1;
    CArCtrl* m_controller = nullptr;
    CPGridCombo* m_noteList = nullptr;
    std::vector<unsigned> m_columnWidths;
    CString m_differences[8];
    std::vector<NoteItem> m_notes;
    bool m_skipXbrlNoteReadOnly = false;
};
