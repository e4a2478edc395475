#pragma once

// The items of an alternative: body texts and tables with their columns, rows and cells.
//
// Column headings and cell texts hold a line break as CR LF; the report language writes it
// as "@NyRad", and every constructor that takes such a text from the reader turns it back.
// In a K2 annual closing the rows of a table with an XBRL tuple name form groups (runs of
// rows with distinct XBRL names); inserting and removing rows then works on whole groups.

#include "report/ReportElement.h"

#include <vector>

class CKontoBuf;
class CSaldoFromRadID;
class CArFieldMan;

class CRepText : public CRepAltItem
{
public:
    CRepText();
    // The reader's constructor; the body text is split at "^^".
    CRepText(const char* bodyText, const char* fontName, int fontSize, int bold, int italic, int underline,
             const char* textPlacement, const char* xbrlName, int xbrlInstant);
    CRepText(const CRepText& other);
    std::unique_ptr<CRepAltItem> Clone() const override { return std::make_unique<CRepText>(*this); }

    void SetText(const char* text);
    void SetEnglishText(const char* text);
    int SetTextStyle(const char* fontName, int fontSize, int bold, int italic, int underline, const char* placement);
    CString GetBilingualText() const { return JoinBilingualText(m_swedishText, m_englishText); }
    // Texts equal after trimming, and the same style.
    bool IsEqual(const CRepText& other) const;

    CString m_fontName;
    int m_fontSize = -1;
    int m_bold = -1;
    int m_italic = -1;
    int m_underline = -1;
    CString m_textPlacement;
    CString m_xbrlName;
    int m_xbrlInstant = 0;
    CString m_swedishText;
    CString m_englishText;
};

class CRepTabell;
class CSaldoFromRadID;
class CKontoBuf;
class CArFieldMan;

// What the cell-text evaluator needs to resolve the texts of a table's cells.
struct CRepCellContext
{
    CSaldoFromRadID& rows;
    CKontoBuf& accounts;
    const CArFieldMan* fieldMan;
};

struct TableHeadingRowStyle
{
    CString fontName;
    int fontSize = -1;
    int bold = -1;
    int italic = -1;
    CString textPlacement;
    int lineSpacing = -1;
    int newSumBlock = -1;
    int excludedFromSum = -1;
    int subHeading = -1;

    void Set(CRepTabell& table, const char* font, int size, int boldValue, int italicValue, const char* placement,
             int spacing, int excluded, int sub, int newSum);
};

class CRepTabellCell
{
public:
    CRepTabellCell() = default;
    // The reader's constructor: the text split at "^^", "@NyRad" as CR LF.
    CRepTabellCell(const char* text, const char* fontName, int fontSize, int bold, int italic, int underline,
                   const char* textPlacement, int reconcileWithNote, int reconcilePreviousWithNote,
                   int roundingDifference, const char* linkRowReference, int typeOverride);
    // Every field but the display value.
    CRepTabellCell(const CRepTabellCell& other);
    CRepTabellCell& operator=(const CRepTabellCell&) = delete;

    void SetStyle(CRepTabell& table, const char* font, int size, int boldValue, int italicValue, int underlineValue,
                  const char* placement, int reconcile, int reconcilePrevious, int rounding, int type);

    CString m_swedishText;
    CString m_englishText;
    CString m_displayValue;
    CString m_fontName;
    int m_fontSize = -1;
    int m_bold = -1;
    int m_italic = -1;
    int m_underline = -1;
    CString m_textPlacement;
    int m_reconcileWithNote = -1;
    int m_reconcilePreviousWithNote = -1;
    int m_typeOverride = -1;
    int m_roundingDifference = -1;
    CString m_linkRowReference;
};

class CRepTabellKol : public CReportElement
{
public:
    // The editor's column: the heading split at "^^", "@NyRad" as CR LF.
    CRepTabellKol(int type, const char* heading, int width, const char* yearKey);
    CRepTabellKol(const CRepTabellKol& other) = default;

    void SetHeading(const char* text, bool swedish);
    void SetStyle(CRepTabell& table, const char* font, int size, int boldValue, int italicValue, int underlineValue,
                  const char* placement, int rounding);

    CString m_fontName;
    int m_fontSize = -1;
    int m_bold = -1;
    int m_italic = -1;
    int m_underline = -1;
    int m_roundingDifference = -1;
    CString m_textPlacement;
    CString m_xbrlName;
    int m_xbrlInstant = 0;
    int m_xbrlShares = 0;
    int m_xbrlPercent = 0;
    int m_xbrlCredit = 0;
    CString m_xbrlColumnElementName;
    int m_type;
    CString m_yearKey;
    CString m_swedishHeading;
    CString m_englishHeading;
    int m_width;
};

class CRepTabellRad : public CReportElement
{
public:
    CRepTabellRad() = default;
    explicit CRepTabellRad(int cellCount);
    CRepTabellRad(const CRepTabellRad& other);

    CRepTabellCell* GetCell(int column) const;
    int GetCellCount() const { return static_cast<int>(m_cells.size()); }
    void AppendCell(std::unique_ptr<CRepTabellCell> cell) { m_cells.push_back(std::move(cell)); }
    bool HasCellText(const char* marker) const;
    int SetCellText(int column, const char* text);
    int SetCellEnglishText(int column, const char* text);
    void SetStyle(CRepTabell& table, const char* font, int size, int boldValue, int italicValue,
                  const char* placement, int spacing, int excluded, int sub, int newSum);

    CString m_fontName;
    int m_fontSize = -1;
    int m_bold = -1;
    int m_italic = -1;
    CString m_textPlacement;
    int m_lineSpacing = -1;
    int m_newSumBlock = -1;
    int m_excludedFromSum = -1;
    int m_subHeading = -1;
    CString m_linkReference;
    CString m_xbrlName;
    int m_xbrlInstant = 0;
    int m_xbrlCredit = 0;
    int m_xbrlText = 0;
    int m_xbrlPercent = 0;
    int m_xbrlShares = 0;
    int m_xbrlSignReversed = 0;
    int m_xbrlOpening = 0;
    int m_k2RowsLocked = 0;
    std::vector<std::unique_ptr<CRepTabellCell>> m_cells;
};

class CRepTabell : public CRepAltItem
{
public:
    explicit CRepTabell(int showLines);
    CRepTabell(const CRepTabell& other);
    std::unique_ptr<CRepAltItem> Clone() const override { return std::make_unique<CRepTabell>(*this); }

    int IsModified() override;
    void Attach(CReportFileFlags* flags) override;
    void SetDataFlag(int data) override;
    // Attached with the file flags it already carries.
    void SetAttached() { Attach(m_fileFlags); }

    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    CRepTabellKol* GetColumn(int column) const;
    CRepTabellRad* GetRow(int row) const;
    CRepTabellCell* GetCell(int column, int row) const;
    CString GetCellText(int column, int row) const;
    CString GetCellEnglishText(int column, int row) const;
    CString GetCellValue(int column, int row) const;
    int GetCellType(int column, int row) const;
    int GetColumnType(int column) const;
    CString GetColumnYearKey(int column) const;
    CString GetColumnHeading(int column, bool swedish) const;
    int GetTotalWidth() const;
    bool RowHasSum(int row) const;
    bool RowHasSubtotal(int row) const;

    int SetCellText(int column, int row, const char* text);
    int SetCellEnglishText(int column, int row, const char* text);
    int SetColumnYearKey(int column, const char* key);
    int InsertColumn(int position, const char* heading, int type, int width, const char* yearKey);
    int RemoveColumn(int column);
    int InsertRow(int position, const CRepTabell* templateTable);
    int RemoveRow(int row);
    void PadRows();
    // Appends an empty row of one cell per column.
    int AppendRow();
    // The builder's appends.
    void AppendColumn(std::unique_ptr<CRepTabellKol> column);
    void AppendRowObject(std::unique_ptr<CRepTabellRad> row);

    // The shown value of every cell, in the report's unit, with the rounding difference of each
    // column sum put where the shown column adds up; swedish false: the English texts.
    void RecalculateSums(CRepCellContext& context, bool swedish);
    bool SumColumn(CRepCellContext& context, int column, int firstRow, int endRow, CString& differenceText,
                   CString& sumText);
    bool SumRow(CRepCellContext& context, int row, CString& differenceText, CString& sumText);
    void FormatCellValue(CString& text, int column, int row, bool alreadyScaled);
    CRepTabellCell* FindRoundingTarget(CRepCellContext& context, int column, int sumRow);

    bool IsEqualTo(const CRepTabell& other) const;
    bool UsesAccount(const std::vector<int>& accountNumbers) const;
    bool UsesAccountText(const std::vector<CString>* texts) const;

    TableHeadingRowStyle m_headingRowStyle;
    CString m_xbrlTuple;
    CString m_xbrlPeriod;
    int m_showLines;
    std::vector<std::unique_ptr<CRepTabellRad>> m_rows;
    std::vector<std::unique_ptr<CRepTabellKol>> m_columns;

private:
    bool UsesGroups() const;
    // The start of the group of each row (a row that repeats a name of its group starts one).
    std::vector<bool> GroupStarts() const;
    void TakeOverFlags(CReportElement& element) const;
};

// The text reads as a number, with the decimal separator of the settings or with "-".
bool IsReportNumberText(const char* text);

// The text of a zero amount: the registered function's ("0" in a K2 annual closing, else "-",
// until the application registers its own).
CString GetReportZeroText();
void SetReportZeroTextFunction(CString (*function)());

// Whether the formulas of a text take one of the accounts, or use one of the formula texts.
bool TextUsesAccount(const char* text, const std::vector<int>& accountNumbers);
bool TextUsesAccountText(const char* text, const std::vector<CString>* texts);
