#pragma once

// The balance-sheet ("BR") and income-statement ("RR") templates of a closing: an ordered list
// of rows in tree order (headings, sums, lines, empty rows, page breaks) whose headings carry
// account intervals. Account rows are placed under the headings when the templates are loaded
// and are never written. The same record text format serves the shipped standard templates, the
// closing's own "Br.bin" and "Rr.bin" and the combined export file that holds both statements.

#include "print/PrintDataRTF.h"
#include "report/TranslateItem.h"
#include "ui/controls/trees/TreeNodeList.h"
#include "values/Num.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CSieFile;
class CBrRrTreeNodePtrList;

// Row kinds (the node's kind).
enum : int {
    BRRR_TOP_HEADING = 0, // "RUBRIK" at level 0
    BRRR_HEADING = 1,     // "RUBRIK" at any other level
    BRRR_ACCOUNT = 2,     // one account placed under a heading; never written
    BRRR_SUM = 3,         // "SUMMA"
    BRRR_LINE = 4,        // "LINJE"
    BRRR_EMPTY = 5,       // "TOMRAD"
    BRRR_END = 6,         // "FILSLUT"
    BRRR_PAGEBREAK = 8,   // "SIDBRYT"
};

// Which of the closing's two templates.
enum : int {
    STATEMENT_BALANCE_SHEET = 0,
    STATEMENT_INCOME_STATEMENT = 1,
};

// The balances an account row counts.
enum : int {
    BALANCE_ALWAYS = 0,
    BALANCE_DEBIT_ONLY = 1,
    BALANCE_CREDIT_ONLY = 2,
};

// A template row. The node's text, kind, level, expanded flag, id and mark are the row's name
// (Swedish caption, a line break CR LF), kind, level, expanded flag, row id and mark.
class CBrRrMallNodeInfo : public CNodeInfo, public CTranslateInterface
{
public:
    CBrRrMallNodeInfo();
    CBrRrMallNodeInfo(int level, const CString& name, int kind, uint32_t rowId);
    ~CBrRrMallNodeInfo() override;

    // Every field, the sub-list copied deeply.
    void CopyFrom(const CBrRrMallNodeInfo& other);

    uint32_t RowId() const { return static_cast<uint32_t>(m_id); }
    void SetRowId(uint32_t id) { m_id = static_cast<int>(id); }
    bool IsHeading() const { return m_kind == BRRR_TOP_HEADING || m_kind == BRRR_HEADING; }
    bool IsAccountRow() const { return m_kind == BRRR_ACCOUNT; }
    // The account of an account row: the leading digits of the name, 0 when there are none.
    int AccountNumber() const;

    // One row block: the kind record, the attribute records, "SLUT" and an empty line. Rows of
    // kind 2 and 6 write nothing. False when a write failed.
    bool WriteRow(CSieFile& file) const;

    // ---- The node's own operations -------------------------------------------------------------
    // A row of the tree list's text form: field 1 the level, field 2 the name, field 3 the
    // intervals and the note reference joined by "@".
    void InitFromTemplateLine(const CString& line) override;
    void ReadRecordLine(const CString& line) { InitFromTemplateLine(line); }
    // The old binary form of "TrBmall.bin": the node record, the intervals-and-note text and the
    // 32-bit balance condition; the rounding flags come from the rounding-row registry.
    bool Read(CPCacheFile& file) override;
    // Rows are never written in the binary form.
    bool Write(CPCacheFile& file) override;
    bool IsShownIn(const CTreeNodePtrList& list) const override { return IsShown(list); }
    // Whether the tree list and the row-linking lists show the row.
    bool IsShown(const CTreeNodePtrList& list) const;
    // No icon for an account row; the kind's icon for every other row.
    HICON GetIcon(bool print) const override;

    // ---- Translation: the name is the Swedish text, the English name the English ------------------
    void GetTexts(CString& swedish, CString& english, int& kind) override;
    bool SetSwedishText(const char* text) override;
    bool SetEnglishText(const char* text) override;
    void NotifyOwner(CWnd* owner) override;
    // The templates belong to the closing, not to the annual report.
    bool IsAnnualReportText() override { return false; }

    CString m_Intervals;          // "INTERVALL": comma-separated accounts and ranges "1510..1519"
    int m_BalanceCondition = BALANCE_ALWAYS; // account rows only
    CString m_NoteRef;            // "NOTREF", begins with "@"
    CString m_EnglishName;        // field 2 of the kind record
    CNum2 m_AmountCurrent;        // computed; empty until a calculation
    CNum2 m_AmountPrevious;
    int m_IsEmpty = 0;            // computed: the row has accounts but nothing to show
    int m_HasAmounts = 0;         // computed: a non-zero amount or a rounding difference
    bool m_RoundCurrent = false;  // "AVRUNDNINGDIFF 0" (balance sheet: the assets side)
    bool m_RoundPrevious = false; // "AVRUNDNINGDIFF -1"
    bool m_RoundCurrentOther = false;  // the equity-and-liabilities side
    bool m_RoundPreviousOther = false;
    bool m_AssetSide = false;     // "TILLGÅNGSIDA": the top-level heading of the assets
    int m_FontSize = -1;          // "FONTSTORLEK"; -1 by level
    int m_RowHeight = -1;         // "RADHÖJD"; -1 default
    int m_FontBold = -1;          // "FONTFET": -1 by level, 0 no, 1 yes
    int m_FontItalic = -1;        // "FONTKURSIV"
    bool m_SubHeading = false;    // "DELRUBRIK": printed even without an amount
    bool m_BoldSum = false;       // "FETSUMMA"
    bool m_HideZeroBalance = false; // "GÖMSALDO0"
    bool m_HeadingRow = false;    // "RUBRIKRAD": a caption row without amounts
    CString m_XbrlName;           // "IDXBRL"
    bool m_XbrlInstant = false;   // "INSTANT"
    bool m_XbrlCredit = false;    // "CREDIT"
    // Only the conversion of old closings' combined templates uses it.
    std::unique_ptr<CBrRrTreeNodePtrList> m_SubList;
};

// How one row prints: the face, size, bold, italic and row height (percent of a line) to print
// with; the same as the row's style level gives them before the row's own settings; whether the
// row's own setting applies for each (the style's value is used where the row holds -1); and the
// row's print switches.
struct RowPrintFormat
{
    CString face;
    int size = 10;
    bool bold = false;
    bool italic = false;
    int rowHeight = 100;
    int styleSize = 10;
    bool styleBold = false;
    bool styleItalic = false;
    int styleRowHeight = 100;
    bool ownSize = false;
    bool ownBold = false;
    bool ownItalic = false;
    bool ownRowHeight = false;
    bool subHeading = false;
    bool boldSum = false;
    bool hideZeroBalance = false;
    bool headingRow = false;
};

// Statement print flags; Calculate takes the same value.
enum : int {
    STATEMENTPRINT_INCOME = 1,
    STATEMENTPRINT_NO_ACCOUNTS = 2,
    STATEMENTPRINT_ROUNDED = 4,
    STATEMENTPRINT_ABRIDGED_INCOME = 8,
    STATEMENTPRINT_ABRIDGED_BALANCE = 32,
    STATEMENTPRINT_ENGLISH = 64,
};

// A template. Owns its rows (CBrRrMallNodeInfo); a complete template ends with one end marker.
class CBrRrTreeNodePtrList : public CTreeNodePtrList, public CPrintDataRTF
{
public:
    CBrRrTreeNodePtrList();
    ~CBrRrTreeNodePtrList() override;

    CBrRrMallNodeInfo* RowAt(int index) const { return static_cast<CBrRrMallNodeInfo*>(GetAt(index)); }
    CBrRrMallNodeInfo* FindRow(uint32_t rowId) const;
    // The rows before the end marker, none counted for an empty template.
    bool HasRows() const;
    // The nearest preceding row of lower level; null for a top-level row.
    CBrRrMallNodeInfo* ParentRow(const CNodeInfo* row) const;

    // ---- Rows and ids -----------------------------------------------------------------------------
    // One more than the largest row id of both templates of the closing, never less than 3;
    // ids of -1 are skipped.
    int GetNextId() const override { return static_cast<int>(NextRowId()); }
    virtual uint32_t NextRowId() const;
    // The same as it will be once this template's own account rows are taken away, as a
    // placement of the chart's accounts takes them before it numbers the new ones.
    uint32_t NextRowIdWithoutOwnAccountRows() const;
    // A deep copy: title, rows, anchors, rounding figures and version.
    void CopyFrom(const CBrRrTreeNodePtrList& other);
    bool ContainsRowId(uint32_t id) const;
    // The first row before the end marker whose note reference equals the text, in any case.
    CBrRrMallNodeInfo* FindRowByName(const char* noteRef) const;
    CString GetNoteRefOfRow(uint32_t rowId) const;
    // The first row whose name, without line breaks, equals the text in any case.
    CBrRrMallNodeInfo* FindRowByText(const char* text) const;
    CBrRrMallNodeInfo* FindRowByXbrlName(const char* name) const;
    CBrRrMallNodeInfo* FindAssetsHeading() const;
    CBrRrMallNodeInfo* FindAssetsTotalRow() const;
    CBrRrMallNodeInfo* FindLiabilitiesTotalRow() const;
    virtual bool IsUnderAssetsHeading(const CNodeInfo* row) const;
    void DeleteAccountRows();
    void AssignRoundingRowSides();
    void CollectRoundingRows();
    void ClearRoundFlag(bool currentYear);
    void ClearRoundFlagOfSide(bool currentYear, bool assetsSide);

    // ---- The text format --------------------------------------------------------------------------
    // Appends the rows of a template file (the caller empties the list first). In section mode
    // only the statement's own section of a combined file is read. False only when the file
    // cannot be opened; the list is then unchanged.
    bool ReadTemplateFile(const char* path, bool isBalanceSheet, bool sectionMode);
    // The same from bytes in memory (the fuzz entry point and the tests).
    bool ReadTemplateBytes(std::string bytes, bool isBalanceSheet, bool sectionMode);
    // Reads the attribute records of one row up to its "SLUT".
    void ReadRowAttributes(CSieFile& file, CBrRrMallNodeInfo& row, bool isBalanceSheet);
    // Writes the template over the file safely: the old file stays byte for byte on any failure.
    // False when the closing may not be written, the template has no rows or a step failed.
    bool WriteTemplateFile(const char* path) const;
    // The "VERSION" record, the row blocks and "FILSLUT", as the file holds them.
    std::string TemplateBytes() const;
    // The same records into a record file; false when a write failed.
    bool WriteRecords(CSieFile& file) const;

    // ---- Amounts, sums and rounding differences ---------------------------------------------------
    // Flags: 1 income statement, 4 rounding mode, 8 leave out the rows the abridged income
    // statement replaces. False for a template without rows.
    virtual bool Calculate(int flags);
    virtual bool GetAccountAmountsExact(const CBrRrMallNodeInfo* row, CNum2& current, CNum2& previous);
    virtual bool GetAccountAmounts(const CBrRrMallNodeInfo* row, CNum2& current, CNum2& previous);
    virtual bool SumRowAmounts(const CBrRrMallNodeInfo* sumRow, const CBrRrMallNodeInfo* parent, CNum2& current,
                               CNum2& previous, bool withExclusions);
    bool HeadingAmounts(const CBrRrMallNodeInfo* heading, CNum2& current, CNum2& previous, int& hasAmounts);
    bool HeadingAccountSum(const CBrRrMallNodeInfo* heading, CNum2& current, CNum2& previous, int& hasAmounts);
    virtual bool SumDirectAccounts(const CBrRrMallNodeInfo* row, CNum2& current, CNum2& previous);
    virtual bool IsAccountIncluded(const CBrRrMallNodeInfo* row, int account, bool currentYear);
    virtual bool IsAccountRowIncluded(const CBrRrMallNodeInfo* row, bool currentYear);
    virtual bool IsAmountIncluded(const CBrRrMallNodeInfo* row, bool hasAmount, bool currentYear,
                                  const CNum2& currentAmount, const CNum2& previousAmount);
    void CountRoundingRows(int& current, int& previous) const;
    // The balance sheet's rounding differences; false when already running.
    bool ComputeRoundingDifferences();
    void GetRoundingFigures(std::array<CNum2, 12>& figures);

    // ---- The print of the balance sheet or the income statement -------------------------------------
    // The printable entry: Calculate with the flags, then PrintStatement with the same flags.
    int Print(int flags) override;
    // The rows of the computed template; false for a template without rows.
    virtual bool PrintStatement(int flags);
    // The closing's page header with the statement's title, then the statement column heading.
    bool PrintPageHeading(int flags, int pageInSection) override;
    // The row's format (see RowPrintFormat); the font is set from it.
    RowPrintFormat SetRowPrintFormat(const CBrRrMallNodeInfo* row, bool isBalanceSheet, bool accountsHidden);
    // The index of the next row to print from the index on, passing headings whose subtree has
    // nothing to show; -1 at the end of the template.
    int SkipEmptyRows(int index, const CBrRrMallNodeInfo* lastPrinted);
    // The caption of a row at the left margin, its lines wrapped within the caption column;
    // with a note the column ends before the note number.
    void PrintRowText(const char* text, bool withNote = false);
    void PrintNoteText(const char* text);
    void PrintSumLine(const char* text, const CNum2& current, const CNum2& previous, const CBrRrMallNodeInfo* row,
                      const char* noteText, bool rounded);
    void PrintGroupLine(const CBrRrMallNodeInfo& groupRow, const std::vector<CBrRrMallNodeInfo*>& groupList,
                        bool isBalanceSheet, bool english);
    // The amount right-aligned at x: in a rounded print zero as the zero-balance text, whole
    // units otherwise; two decimals in a plain print.
    void PrintAmountText(int x, const CNum2& amount, bool rounded);
    // The amount's text as PrintAmountText prints it (flag 4 rounded).
    virtual CString PrintAmountText(const CNum2& amount, int flags);
    bool SpaceBefore(const CBrRrMallNodeInfo* row, bool isBalanceSheet) const;
    bool SpaceAfter(const CBrRrMallNodeInfo* row, bool isBalanceSheet) const;
    static CString BalanceConditionText(int condition, bool english);

    CString m_Title;
    int m_Version = 0;
    // The assets heading and the assets total row while a balance-sheet calculation runs.
    const CBrRrMallNodeInfo* m_AnchorAssetsHeading = nullptr;
    const CBrRrMallNodeInfo* m_AnchorAssetsTotal = nullptr;
    // [0] assets total current rounded, [1] previous rounded, [2] current exact, [3] previous
    // exact, [4] DiffCurrentAssets, [5] DiffPreviousAssets, [6]..[11] the same for the
    // equity-and-liabilities total and DiffCurrentOther, DiffPreviousOther.
    std::array<CNum2, 12> m_RoundingFigures;
    // Copies of the anchors made by CopyFrom (the originals belong to the other template).
    std::unique_ptr<CBrRrMallNodeInfo> m_AnchorCopies[2];

private:
    struct StatementPrintState;
    void PrintOneRow(int index, StatementPrintState& state, const CString& noteText);
    bool ReceivesRoundingDifference(const CBrRrMallNodeInfo* row) const;
    bool HasPreviousYearColumn() const;
    void SetTableFont(bool bold);
    int m_PrintFlags = 0;
    // The format the last row was given: a sum's amounts print in its caption's weight.
    RowPrintFormat m_LastRowFormat;

    // A record that ended a row block without "SLUT": the reader takes it as the next record.
    CString m_PendingRecord;
    bool m_HasPendingRecord = false;
    bool NextRecord(CSieFile& file, CString& line);
    void ReadRecordsFrom(CSieFile& file, bool isBalanceSheet, bool sectionMode);
};

// ---- The rounding-row registry: six row ids of the closing, -1 when unset ----------------------------
enum RoundingRowSlot : int {
    ROUNDROW_BR_CURRENT_ASSETS = 0,
    ROUNDROW_BR_CURRENT_OTHER = 1,
    ROUNDROW_RR_CURRENT = 2,
    ROUNDROW_BR_PREVIOUS_ASSETS = 3,
    ROUNDROW_BR_PREVIOUS_OTHER = 4,
    ROUNDROW_RR_PREVIOUS = 5,
};
int GetRoundingRowId(RoundingRowSlot slot);
void SetRoundingRowId(RoundingRowSlot slot, int rowId);

// ---- Free functions on the closing's templates ------------------------------------------------------
// The combined file: the report form and framework records, then each given template with rows
// in its section. Written safely; false when it cannot be written.
bool ExportBrRrTemplates(const CBrRrTreeNodePtrList* balanceSheet, const CBrRrTreeNodePtrList* incomeStatement,
                         const char* path);
// The first heading with intervals that hold the account.
CBrRrMallNodeInfo* FindRowByAccount(const CBrRrTreeNodePtrList& list, int account);
// With no template the balance sheet first, then the income statement.
bool FindRowForAccount(int account, CString& name, CString& intervals, const CBrRrTreeNodePtrList* list = nullptr);
bool FindRowForAccountText(const char* account, CString& name, CString& intervals,
                           const CBrRrTreeNodePtrList* list = nullptr);
// conditionGroup 0: rows with condition 2 only; 1: the others.
CBrRrMallNodeInfo* FindAccountRow(int account, int conditionGroup);
void OnAccountChanged(const char* accountText);
void RefreshAccountRow(CBrRrMallNodeInfo* row);
void SplitIncomeStatementSection(CBrRrTreeNodePtrList& balanceSheet, CBrRrTreeNodePtrList& incomeStatement);
void MoveSectionToList(CBrRrTreeNodePtrList& from, int firstIndex, int endIndex, CBrRrTreeNodePtrList& to);

bool IsAccountInIntervals(const char* intervals, int account);
// The items of an interval text between its commas, blanks around each item removed; none for an
// empty text.
std::vector<CString> SplitIntervalItems(const char* intervals);
// The accounts and ranges of an interval text as IsAccountInIntervals tests them, low and high,
// up to the first item that is neither an account nor a range.
std::vector<std::pair<int, int>> ParseIntervalRanges(const char* intervals);
CString RemoveAccountFromIntervals(const char* intervals, int account);
// Every "-" becomes "..".
CString NormalizeIntervalText(const char* text);
// Every CR becomes backslash "n", every LF is dropped; and back.
CString EscapeLineBreaks(const char* text);
CString UnescapeLineBreak(const char* text);
CString InsertShareCount(const char* text);
CString BuildShareCountText();
bool IsYearResultAccount(int account);
bool IsYearResultAccountText(const char* rowText);

// The account the year's result is booked to (2099) as the balance sheet shows it, per year
// ([0] this year, [1] the previous), a profit positive: the year's result, as the closing's
// income statement computes it, is the balance sheet's row of the year's result whether or not
// it is booked; of the account's balance, what is this year's result booked to it (through the
// year's-result accounts 8990-8999, or straight to it with the result accounts left open) and
// what remains of earlier years (last year's result with its disposition not booked), shown
// with the retained earnings.
//
// held is what the result accounts hold of earlier years; priorUnbooked last year's result that
// the opening balances lack (see ReadEquityResultLedger); earlier, shown with the retained
// earnings, takes in both.
struct EquityResultAccountParts
{
    CNum2 result[2];
    CNum2 booked[2];
    CNum2 earlier[2];
    CNum2 held[2];
    CNum2 priorUnbooked[2];
};
EquityResultAccountParts SplitEquityResultAccount();

// The whole-unit rounding of amounts: half away from zero on the fixed-point value.
CNum2 RoundToWholeUnits(const CNum2& amount);
bool BalanceDifference(CNum2& current, CNum2& previous);
bool IncomeStatementRoundingDifference(CNum2& current, CNum2& previous, int& flags);
