#pragma once

// The income statement classified by function. Its rows, their account intervals and their
// two-language names are fixed in the program; accounts are distributed onto the rows by the
// interval that holds their base account, and personnel costs and depreciation (base accounts
// 7000-7899, on no row) are distributed by the user as adjustments per row and year. The
// adjustments and the row names live in the closing (CRRFunkFigures); a CRRFunkData is built,
// computed, read and thrown away within one operation and must not outlive the closing data.

#include "data/RRFunkFigures.h"
#include "print/PrintDataRTF.h"
#include "platform/text/String.h"
#include "values/Num.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

class CSieFile;

// The 22 named rows, entries separated by tabs, each "Swedish^^English;id". The position of an
// entry is its position in the stored figures.
CString GetRRFunkRowTable();

// One entry of the row table, split.
struct CRRFunkTableEntry
{
    CString swedish;
    CString english;
    int id = 0;
};
// The 22 entries in table order.
const std::array<CRRFunkTableEntry, CRRFunkFigures::kRows>& GetRRFunkTableEntries();

// The closing's figures as a cleared or created closing has them: every amount empty, the
// names the table's two-language texts.
void ResetRRFunkFiguresToTable(CRRFunkFigures& figures);
// Names stored in Swedish only, as older closings have them: a name equal (Swedish order,
// any case) to the Swedish text of its position's entry becomes that entry's two-language
// text. Names the user gave stay.
void ConvertRRFunkNames(CRRFunkFigures& figures);

// Row keys of this statement lie in this range; other subsystems recognise its rows by it.
constexpr int kRRFunkFirstRowKey = 2000000001;
constexpr int kRRFunkLastRowKey = 2000000100;
inline bool IsRRFunkRowKey(int key) { return key >= kRRFunkFirstRowKey && key <= kRRFunkLastRowKey; }

// A row of the statement. A base row with a name is a heading row, without one an empty row.
// Columns: 0 name, 1 current amount, 2 current adjustment, 3 previous amount, 4 previous
// adjustment.
class CCellContent
{
public:
    CCellContent() = default;
    CCellContent(const CCellContent&) = delete;
    CCellContent& operator=(const CCellContent&) = delete;

    virtual ~CCellContent();
    // The row's intervals, as "3800-3899,4000-5699", and its key; the base keeps the key only.
    virtual void SetIntervals(const char* text, int key);
    // The cell text; with the report-unit flag as presented in the report's unit.
    virtual CString GetText(int column, bool reportUnit) const;
    virtual bool IsEditable(int column) const;
    // The balances, or with the flag the report amounts, to zero.
    virtual void ClearAmounts(bool reportFields);
    virtual void AddAmounts(const CNum2& current, const CNum2& previous, bool reportFields);
    // Adds the row to the running totals; a sum row takes them as its amounts.
    virtual void Accumulate(CNum2& current, CNum2& previous, bool reportFields);
    virtual void ComputeReportAmounts(bool scale);
    virtual bool SetText(int column, const char* text);
    virtual bool IsSum() const;
    // Every kind answers 1.
    virtual int GetUnitCount() const;
    virtual bool HasText() const;
    // The row's records of the keyword file; false when a write failed.
    virtual bool WriteKeywords(CSieFile& file) const;
    virtual void RoundReportAmounts();
    // A slot without an operation.
    virtual void Unused() {}
    virtual CString GetReportAmountText(bool previousYear) const;

    // Every account number of the row's intervals, ascending as the intervals give them.
    std::vector<int> m_AccountNumbers;
    int m_RowKey = 0;
    // The stored figures' name of the row; null for an empty row.
    CString* m_Name = nullptr;
    // The row table's id; -2 until set, 0 for empty rows.
    int m_TableId = -2;

protected:
    bool WriteLevelAndEnd(CSieFile& file) const;
};

class CCellContentSumma : public CCellContent
{
public:
    CString GetText(int column, bool reportUnit) const override;
    bool IsEditable(int column) const override;
    void Accumulate(CNum2& current, CNum2& previous, bool reportFields) override;
    bool IsSum() const override;
    bool HasText() const override;
    bool WriteKeywords(CSieFile& file) const override;
    void RoundReportAmounts() override;
    CString GetReportAmountText(bool previousYear) const override;

    CNum2 m_Current;
    CNum2 m_Previous;
};

class CCellContentRad : public CCellContent
{
public:
    ~CCellContentRad() override;
    void SetIntervals(const char* text, int key) override;
    CString GetText(int column, bool reportUnit) const override;
    bool IsEditable(int column) const override;
    void ClearAmounts(bool reportFields) override;
    void AddAmounts(const CNum2& current, const CNum2& previous, bool reportFields) override;
    void Accumulate(CNum2& current, CNum2& previous, bool reportFields) override;
    void ComputeReportAmounts(bool scale) override;
    bool SetText(int column, const char* text) override;
    int GetUnitCount() const override;
    bool HasText() const override;
    bool WriteKeywords(CSieFile& file) const override;
    void RoundReportAmounts() override;
    CString GetReportAmountText(bool previousYear) const override;

    CString m_IntervalText;
    CNum2 m_Current;
    CNum2 m_Previous;
    CNum2 m_ReportCurrent;
    CNum2 m_ReportPrevious;
    // What the report amounts were made of, in kronor before any scaling: whole units are
    // rounded from these, once.
    CNum2 m_ReportKronorCurrent;
    CNum2 m_ReportKronorPrevious;

protected:
    bool WriteHeadAndIntervals(CSieFile& file) const;
};

class CCellContentInmatningRad : public CCellContentRad
{
public:
    CString GetText(int column, bool reportUnit) const override;
    bool IsEditable(int column) const override;
    void Accumulate(CNum2& current, CNum2& previous, bool reportFields) override;
    void ComputeReportAmounts(bool scale) override;
    bool SetText(int column, const char* text) override;
    int GetUnitCount() const override;
    bool HasText() const override;
    bool WriteKeywords(CSieFile& file) const override;

    // The stored figures' adjustments of the row.
    CNum2* m_CurrentAdjustment = nullptr;
    CNum2* m_PreviousAdjustment = nullptr;
};

class CRRFunkData : public CPrintDataRTF
{
public:
    static constexpr int kRowCount = 25;
    // The row that takes the rounding difference ("Administrationskostnader").
    static constexpr int kRoundingRow = 5;

    // Over the figures of the open closing.
    CRRFunkData();
    explicit CRRFunkData(CRRFunkFigures& figures);
    ~CRRFunkData() override;

    // Every table entry's Swedish text to its id.
    void BuildNameIdMap();
    // 1 Swedish, 0 English.
    int GetLanguage() const { return m_Language; }
    void SetLanguage(int language) { m_Language = language; }

    // ---- the computation ----
    void DistributeAccountBalances();
    void ClearRowAmounts();
    void UpdateRowAmounts(bool scale);
    void SumRowAmounts(bool reportFields, bool skipLast);
    // The whole-unit presentation: the rounding difference (the exact total rounded, less the
    // rows each rounded) onto row 5, which is rounded first, so that the rounded rows add up to
    // the last row (the year's result), which takes the rounded exact totals. After
    // UpdateRowAmounts with scaling.
    void ComputeResults();
    void RoundRowAmounts();
    // Bit 2 (value 4) of the print flags: whole report units as in the annual report.
    void Prepare(int printFlags, bool forPrint);

    // ---- the rows ----
    int GetRowCount() const { return static_cast<int>(m_Rows.size()); }
    CCellContent* GetRow(int row) const;
    CString GetRowName(int row, int column, bool reportUnit) const;
    CString GetCellText(int row, int column, bool reportUnit, bool whole) const;
    int SetCellText(int row, int column, const char* text);
    bool IsCellReadOnly(int row, int column) const;
    bool GetRowNameParts(int row, CString& swedish, CString& english) const;
    bool SetRowName(int row, const char* swedish, const char* english);
    int GetRowKey(int row) const;
    bool IsSumRow(int row) const;
    bool IsEmptyRow(int row) const;
    int FindRowIdByName(const char* swedish) const;
    CNum2 GetRowAmountByName(const char* swedish) const;
    CCellContent* FindRowForAccount(const char* baseAccount) const;
    // Over the chart: the non-zero balances of the accounts with base account 7000 to 7899.
    // 0 when it meets an empty entry of the chart (the totals so far kept), else 1.
    static int SumPersonnelAndDepreciation(CNum2& current, CNum2& previous);
    void SumAdjustments(CNum2& current, CNum2& previous) const;
    static CString GetColumnHeader(int column);
    // The statement as an income-statement template file; false on any failure, and then no
    // file is left half-written.
    bool WriteKeywordFile(const char* path) const;

    // ---- the printout ----
    // Prepared for print with the flags, then the rows. Bit 0: the Swedish title
    // "Resultatrapport"; bit 2: the annual-report form (whole report units, note column, the
    // report's zero text); without bit 2 the plain report, which numbers its own pages.
    int Print(int printFlags) override;
    bool PrintPageHeading(int printFlags, int pageInSection) override;
    virtual void PrintRows(int printFlags);
    virtual void PrintColumnHeading(int printFlags);

private:
    void SetBodyFont(bool bold, bool italic);
    // The name in the name column: wrapped within it through the line printer, broken at a word
    // in an RTF file; the print position stays on the line of the amounts.
    void PrintRowName(const CString& name, bool bold);
    CString PrintAmountText(const CString& text, bool reportForm) const;
    CCellContent* RowOfAccount(int number) const;
    void AddRow(std::unique_ptr<CCellContent> row, int position, const char* intervals, int key);

    CRRFunkFigures& m_Figures;
    std::vector<std::unique_ptr<CCellContent>> m_Rows;
    std::map<CString, CString> m_NameIds;
    int m_Language = 1;
    // For every account number 0..9999 the index of the first row that holds it, -1 for none:
    // one look-up per account, however many accounts are distributed.
    std::vector<short> m_RowOfAccount;
};
