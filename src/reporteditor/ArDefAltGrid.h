#pragma once

// The column-definition grid of the document dialog: one row per table column of the document
// (heading, year, type, width in percent), over the controller's document layout record. The
// definitions live in the object, so the host can set the count and read them back with or
// without the grid's window; definitions beyond the visible count stay, hidden, and come back
// when the count grows.

#include <vector>

#include "platform/text/String.h"
#include "reporteditor/ArGrid.h"

struct CArDocumentLayout;
class CGridDialogComboAr;
class CPGridCombo2;

// One column of the document's table.
struct CArDefAltRad
{
    CString heading;
    CString year;
    int type = -1;   // the table's column-type code; -1 until set
    int width = -1;  // percent; 0 lets the normalisation compute it; -1 until set
};

// Cell control ids of the four columns and the field-name list.
inline constexpr int kArDefHeadingComboId = 63094;
inline constexpr int kArDefYearComboId = 63030;
inline constexpr int kArDefTypeComboId = 63040;
inline constexpr int kArDefFieldComboId = 63039;
// The host's column-count field.
inline constexpr int kArDefHostCountId = 9601;

// The type names of the "Typ" column (string 64117) and their codes: the code of an entry,
// the entry of a code (-1 when none), the code of a name (text for an unknown name).
int ArDefTypeCodeOfEntry(int entry);
int ArDefEntryOfTypeCode(int code);
int ArDefTypeCodeOfName(const CString& name);
CString ArDefTypeNameOfCode(int code);
// The year texts a column may show ("" and the five year texts); false for any other, else
// the text as the grid keeps it.
bool ArDefNormaliseYear(const CString& typed, CString& year);

class CArDefAltGrid : public CArGrid
{
public:
    // One definition per column of the record's four lists; the widths normalised.
    explicit CArDefAltGrid(const CArDocumentLayout& columns);
    ~CArDefAltGrid() override;
    CArDefAltGrid(const CArDefAltGrid&) = delete;
    CArDefAltGrid& operator=(const CArDefAltGrid&) = delete;

    // Takes the place of the dialog's control (1164 by default) and lays the grid out.
    BOOL Initialise(CWnd* parent, UINT controlId = 1164) override;

    // The visible count n; hidden definitions beyond n come back when n grows.
    void SetColumnCount(int count);
    int GetColumnCount() const { return m_count; }
    // The first n definitions are what the host reads back on OK.
    const CArDefAltRad& GetDefinition(int index) const { return m_definitions[static_cast<size_t>(index)]; }
    // Every definition, the hidden ones after the visible.
    const std::vector<CArDefAltRad>& GetAllDefinitions() const { return m_definitions; }

    // Commands 506 and 505 passed on by the host (or chosen in the grid's menu): insert before
    // the current row (at the end without one), delete the current row (nothing without one or
    // when it is the last visible).
    void InsertDefinitionRow();
    void DeleteDefinitionRow();

    // Whether a cell is being edited; ends it (storing it); closes an open drop-down.
    virtual bool IsEditingCell() const;
    virtual void EndCellEdit();
    virtual void CloseDropDown();

    // The grid window (null before `Initialise` or without a window).
    virtual CWnd* GetWindow() { return m_hWnd ? this : nullptr; }

    // ---- The grid's queries ------------------------------------------------------------------
    void LayoutGrid() override;
    int GetRowCount() override { return m_count; }
    int GetColCount() override { return 4; }
    CString GetCellValue(int row, int col) override;
    void SetCellValue(int row, int col, const CString& text) override;
    CString GetColumnHeading(int col) override;
    bool ShowsColumnHeaderRow() override { return true; }
    bool HasExtraEmptyRow() override { return false; }
    int GetCellControlId(int row, int col) override;

    CGridDialogComboAr* GetHeadingCombo() const { return m_pHeadingCombo; }
    CPGridCombo2* GetYearCombo() const { return m_pYearCombo; }
    CPGridCombo2* GetTypeCombo() const { return m_pTypeCombo; }
    CPGridCombo2* GetFieldCombo() const { return m_pFieldCombo; }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnBuildMenu(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()


protected:
    void Normalise();
    // A definition as insert makes it: no heading or year, the type of the array's last.
    CArDefAltRad NewDefinition() const;
    // The count into the host's field 9601, when the host has one.
    void WriteHostCount();
    void RedrawGrid();
    // The current data row; -1 without one.
    int CurrentRow();

    std::vector<CArDefAltRad> m_definitions;
    int m_count = 0;
    std::vector<CString> m_typeNames;
    CGridDialogComboAr* m_pHeadingCombo = nullptr;  // the cell controls, owned by the kit
    CPGridCombo2* m_pYearCombo = nullptr;
    CPGridCombo2* m_pTypeCombo = nullptr;
    CPGridCombo2* m_pFieldCombo = nullptr;
};
