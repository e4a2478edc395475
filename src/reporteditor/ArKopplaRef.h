#pragma once

// Linking the rows and amount cells of an annual-report table to the rows of the group
// consolidation's report template: the template records and the two readers of its XML files,
// the count of how often each reference is already used in the report, and the grid data of the
// linking dialog with its working copy of the table.
//
// A template comes in two forms. The program's own "LumaroMall.xml" groups each heading's rows
// by alternative; a file exported by the consolidation product lists its headings with the
// position of their first row and a level, and one flat list of rows. Both readers bound every
// count by what the file holds, and a file above kMaxReferenceTemplateBytes is not read.

#include "platform/text/String.h"
#include "ui/controls/grids/PGridData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CReportDoc;
class CReportRub;
class CRepTabell;
class CRepTabellRad;

// A heading of the template.
struct CRubrikRadInfo
{
    int unikId = 0;
    CString radNamn;
    // User format: index of its first linkable row; default format: of its first alternative.
    int pos = 0;
    int level = 0;
    CString docId;
};

// An alternative of a heading (default format only).
struct CAlternativRadInfo
{
    CString name;
    int firstRow = 0;
    bool isDefault = false;
};

// A linkable row.
struct CNotRadInfo
{
    int unikId = 0;
    CString radNamn;
    CString kopplingsRef;
};

struct CKopplaRefTemplate
{
    std::vector<CRubrikRadInfo> headings;
    std::vector<CAlternativRadInfo> alternatives;
    std::vector<CNotRadInfo> rows;
    CString unit; // "Enhet" of the user format
    void Clear()
    {
        headings.clear();
        alternatives.clear();
        rows.clear();
        unit.Empty();
    }
};

inline constexpr uint64_t kMaxReferenceTemplateBytes = 64u << 20;

enum class KopplaRefReadResult {
    Ok,
    NotFound,   // the file cannot be opened
    TooLarge,   // the file cannot be held
    Damaged,    // XML error or the expected elements are missing
};

// The readers. The template is emptied only once the elements the read starts from are found;
// a read that fails before that leaves it as it was.
KopplaRefReadResult ReadDefaultReferenceTemplate(const CString& path, CKopplaRefTemplate& out);
KopplaRefReadResult ReadUserReferenceTemplate(const CString& path, CKopplaRefTemplate& out);
// The reader of the chosen format, with its failure message shown ("Hittar inte filen '%s'.",
// "Minnesbrist!", "Felaktigheter i mallfilen." or "Felaktig Tovra Lumaro mallfil").
bool ReadReferenceTemplate(const CString& path, bool userFormat, CKopplaRefTemplate& out);

// The indices into the rows of the template offered for a heading: in the default format the
// rows of the heading's alternative (alternativeIndex counted within the heading), in the user
// format the rows from the heading's Pos up to the Pos of the next heading of the same or a
// higher level. Positions outside the rows end the list at the array's end.
std::vector<int> ReferenceChoices(const CKopplaRefTemplate& tmpl, bool userFormat, int headingIndex,
                                  int alternativeIndex);
// The alternatives of a heading of the default format as indices into the template's
// alternatives.
std::vector<int> HeadingAlternatives(const CKopplaRefTemplate& tmpl, int headingIndex);

// The program's own template, in the template folder.
CString GetDefaultReferenceTemplatePath();

// How often each reference is used, as decimal text, for the current and the previous year.
struct CKopplaRefCounters
{
    std::map<CString, CString> current;
    std::map<CString, CString> previous;
    void Clear()
    {
        current.clear();
        previous.clear();
    }
};
// Adds one use; removes one (an entry that would drop below 1 goes).
void CountReferenceUp(std::map<CString, CString>& counter, const CString& reference);
void CountReferenceDown(std::map<CString, CString>& counter, const CString& reference);
int ReferenceCount(const std::map<CString, CString>& counter, const CString& reference);

// What the template's year texts of a table give.
bool IsCurrentYearColumn(const CRepTabell& table, int column);
bool IsPreviousYearColumn(const CRepTabell& table, int column);
int CountYearColumns(const CRepTabell& table, bool current);

// Fills the counters over the data document: each table, its sums recalculated first, counted
// in the mode of the heading that holds it. The table given as `override` (the one being
// linked) is counted in the row-level mode given instead of its heading's.
void CountReferenceUses(CReportDoc& document, CKopplaRefCounters& counters, const CRepTabell* overrideTable = nullptr,
                        int overrideRowLevel = -1);

// One grid column of the cell-level mode.
struct CKopplingRef2Tabell
{
    bool nameColumn = false;
    int tableColumn = 0;
    bool currentYear = false;
};

// The grid data of the linking dialog. All edits go to the working copy of the table; OK copies
// them into the document's table (ApplyToDocument).
class CARKopplaRefData : public CPGridData
{
public:
    // heading: the document heading; table: the table in the document.
    CARKopplaRefData(CReportRub* heading, CRepTabell* table);
    ~CARKopplaRefData() override;

    // ---- The grid data's operations ----------------------------------------------------------
    int GetRowCount() override;
    int GetColCount() override;
    CString& GetCellText(CString& text, int row, int col) override;
    bool StoreCellText(int row, int col, const CString& text) override;
    bool ShowColumnHeaders() override { return true; }
    CString& GetColumnHeading(CString& text, int col) override;
    bool IsReadOnly(int row, int col) override;
    bool HasVerticalScrollBar() override { return false; }
    bool HasHorizontalScrollBar() override { return false; }
    int GetFitMode() override { return 2; }
    int GetColumnPercent(int col) override;
    int GetMinColumnWidth(int col) override;
    int GetMaxColumnWidth(int col) override;
    COLORREF GetReadOnlyCellColor(int row, int col) override;
    int GetCellControl(int row, int col) override;
    bool FillComboList(int gridId, int row, int col, CPComboDialogList* list, char* typed,
                       const CString& whole) override;
    bool GetComboValueColumn(int gridId, int row, int col, int& column) override;
    bool GetComboListHeader(int gridId, int row, int col, CString& text) override;

    // ---- The linking -------------------------------------------------------------------------
    // Steps of an edit of a reference cell; false when refused (read-only cell, or "Avbryt" to
    // the question about a reference already in use).
    bool SetReference(int row, int col, const CString& reference);
    // The reference of a grid cell ("" for cells without one).
    CString GetReference(int row, int col) const;
    bool IsReferenceCell(int row, int col) const;
    // The grid row of a table row.
    int GridRowOf(int tableRow) const { return m_rowLevel ? tableRow : tableRow + 1; }
    // Switches the mode (the working KOPPLINGRADNIVA follows).
    void SetRowLevel(bool rowLevel);
    bool IsRowLevel() const { return m_rowLevel; }
    // The template and chosen heading and alternative whose rows the drop-down lists offer
    // (null: none), and the counters the edits keep. Not owned.
    void SetTemplate(const CKopplaRefTemplate* tmpl, bool userFormat) { m_template = tmpl, m_userFormat = userFormat; }
    void SetChoice(int headingIndex, int alternativeIndex) { m_headingIndex = headingIndex, m_alternativeIndex = alternativeIndex; }
    void SetCounters(CKopplaRefCounters* counters) { m_counters = counters; }
    std::vector<int> Choices() const;

    // OK: the heading gets the working values, the document's table the rows' references and
    // every common cell's attributes.
    void ApplyToDocument();

    CReportRub* GetHeading() const { return m_heading; }
    CRepTabell* GetDocumentTable() const { return m_table; }
    CRepTabell& GetWorkingTable() { return *m_work; }
    const std::vector<CKopplingRef2Tabell>& GetColumnMap() const { return m_columns; }

    int m_workAltIndex = -1;
    int m_workRowLevel = 0;
    CString m_workDocId;
    // Set by every edit that the grid accepted.
    bool m_modified = false;

private:
    bool RowTakesNoReference(int tableRow) const;
    CString NameOf(const CString& reference) const;

    CReportRub* m_heading;
    CRepTabell* m_table;
    std::unique_ptr<CRepTabell> m_work;
    bool m_rowLevel = false;
    std::vector<CKopplingRef2Tabell> m_columns;
    CString m_question;
    const CKopplaRefTemplate* m_template = nullptr;
    bool m_userFormat = false;
    int m_headingIndex = -1;
    int m_alternativeIndex = -1;
    CKopplaRefCounters* m_counters = nullptr;
};

// The user's template and whether it was in use, kept for the program run.
struct CKopplaRefMemory
{
    CString userTemplatePath;
    bool userTemplateInUse = false;
};
CKopplaRefMemory& GetKopplaRefMemory();
// Back to the start state; for tests.
void ResetKopplaRefMemory();
